// SPDX-License-Identifier: GPL-3.0-or-later
#include <QClipboard>
#include <QInputMethodEvent>
#include <QtTest>
#include <bit>
#include <memory>

#include "support/InputMethod.h"
#include "widgets/CellEditor.h"
#include "widgets/TextBox.h"

using namespace Qt::StringLiterals;

namespace {

// The kinds of box the windows use, each with small limits.
std::unique_ptr<TextBox> MakeBox(const QString& kind, QWidget* parent) {
  if (kind == u"cell editor") return std::make_unique<CellEditor>(parent);  // six characters
  auto box = std::make_unique<TextBox>(parent);
  if (kind == u"weight") {  // three digits
    box->setNumberFilter(TextBox::IsDigit);
    box->setTypingLimit(3);
  } else if (kind == u"fat") {  // five characters, digits and points
    box->setNumberFilter(TextBox::IsDigitOrPoint);
    box->setTypingLimit(5);
  } else if (kind == u"name") {  // eight bytes of code page 932, no '"'
    box->setCharFilter([](QChar c, QStringView) { return c != u'"'; });
    box->setMaxCp932Bytes(8);
  }
  return box;
}

}  // namespace

class TestTextBox : public QObject {
  Q_OBJECT

  QWidget window_;

 private slots:
  // What the user enters meets the box's filter and limits, however it comes
  // in: refused characters are dropped, what goes beyond a limit is cut.
  void enteredTextMeetsFilterAndLimits_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("way");
    QTest::addColumn<QString>("before");  // all selected when it ends in '|'
    QTest::addColumn<QString>("entered");
    QTest::addColumn<QString>("after");
    QTest::newRow("weight, keys") << u"weight"_s << u"keys"_s << u""_s << u"7a5x01"_s << u"750"_s;
    QTest::newRow("weight, Shift+Insert")
        << u"weight"_s << u"Shift+Insert"_s << u""_s << u"7a5x01"_s << u"750"_s;
    QTest::newRow("weight, Shift+Insert line breaks")
        << u"weight"_s << u"Shift+Insert"_s << u"6"_s << u"5\r\n0"_s << u"650"_s;
    QTest::newRow("weight, Shift+Insert over selection")
        << u"weight"_s << u"Shift+Insert"_s << u"600|"_s << u"７50"_s << u"50"_s;
    QTest::newRow("weight, Shift+Insert nothing admissible")
        << u"weight"_s << u"Shift+Insert"_s << u"600|"_s << u"abc"_s << u"600"_s;
    QTest::newRow("weight, middle button")
        << u"weight"_s << u"middle button"_s << u""_s << u"7a5x01"_s << u"750"_s;
    QTest::newRow("weight, input method") << u"weight"_s << u"IME"_s << u"6"_s << u"50"_s << u"6"_s;
    QTest::newRow("fat, input method") << u"fat"_s << u"IME"_s << u""_s << u"３.５"_s << u""_s;
    QTest::newRow("fat, Shift+Insert")
        << u"fat"_s << u"Shift+Insert"_s << u""_s << u"3.5 %"_s << u"3.5"_s;
    QTest::newRow("cell editor, keys")
        << u"cell editor"_s << u"keys"_s << u""_s << u"1.2.5"_s << u"1.25"_s;
    QTest::newRow("cell editor, Shift+Insert one point")
        << u"cell editor"_s << u"Shift+Insert"_s << u""_s << u"1.2.5"_s << u"1.25"_s;
    QTest::newRow("cell editor, Shift+Insert after a point")
        << u"cell editor"_s << u"Shift+Insert"_s << u"2."_s << u".5"_s << u"2.5"_s;
    QTest::newRow("cell editor, Shift+Insert six characters")
        << u"cell editor"_s << u"Shift+Insert"_s << u""_s << u"1234.5678"_s << u"1234.5"_s;
    QTest::newRow("cell editor, input method")
        << u"cell editor"_s << u"IME"_s << u""_s << u"12"_s << u""_s;
    QTest::newRow("name, keys") << u"name"_s << u"keys"_s << u""_s << u"乳\"牛飼料用"_s
                                << u"乳牛飼料"_s;
    QTest::newRow("name, input method")
        << u"name"_s << u"IME"_s << u""_s << u"乳\"牛飼料用"_s << u"乳牛飼料"_s;
    QTest::newRow("name, input method half-width first")
        << u"name"_s << u"IME"_s << u"ab"_s << u"乳牛飼料"_s << u"ab乳牛飼"_s;
    QTest::newRow("name, input method over selection")
        << u"name"_s << u"IME"_s << u"乾草飼料|"_s << u"乳牛"_s << u"乳牛"_s;
    QTest::newRow("name, Shift+Insert")
        << u"name"_s << u"Shift+Insert"_s << u""_s << u"\"乾草\"\t1番"_s << u"乾草1番"_s;
    QTest::newRow("name, middle button")
        << u"name"_s << u"middle button"_s << u"乾"_s << u"草\"ロール"_s << u"乾草ロー"_s;
    QTest::newRow("name, Ctrl+V swallowed")
        << u"name"_s << u"Ctrl+V"_s << u"乾草"_s << u"乳牛"_s << u"乾草"_s;
  }
  void enteredTextMeetsFilterAndLimits() {
    QFETCH(QString, kind);
    QFETCH(QString, way);
    QFETCH(QString, before);
    QFETCH(QString, entered);
    QFETCH(QString, after);
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (way == u"middle button" && !clipboard->supportsSelection()) {
      QSKIP("This platform has no selection to paste from (run under xcb to see it)");
    }
    std::unique_ptr<TextBox> box = MakeBox(kind, &window_);
    const bool selectAll = before.endsWith(u'|');
    box->setText(selectAll ? before.chopped(1) : before);
    if (selectAll) box->selectAll();

    if (way == u"keys") {
      for (QChar c : entered) {
        QTest::sendKeyEvent(QTest::Click, box.get(), Qt::Key_unknown, QString(c), {});
      }
    } else if (way == u"IME") {
      CommitFromInputMethod(box.get(), entered);
    } else if (way == u"middle button") {
      clipboard->setText(entered, QClipboard::Selection);
      QTest::mouseClick(box.get(), Qt::MiddleButton, {}, box->rect().center());
    } else {
      clipboard->setText(entered);
      if (way == u"Ctrl+V") {
        QTest::keyClick(box.get(), Qt::Key_V, Qt::ControlModifier);
      } else {
        QTest::keyClick(box.get(), Qt::Key_Insert, Qt::ShiftModifier);
      }
    }
    QCOMPARE(box->text(), after);
  }

  // The input method is off in a box for a number and on in a box for text.
  void inputMethodIsOffForNumbers_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("takes");
    QTest::newRow("weight") << u"weight"_s << false;
    QTest::newRow("fat") << u"fat"_s << false;
    QTest::newRow("cell editor") << u"cell editor"_s << false;
    QTest::newRow("name") << u"name"_s << true;
    QTest::newRow("plain text") << u"text"_s << true;
  }
  void inputMethodIsOffForNumbers() {
    QFETCH(QString, kind);
    QFETCH(bool, takes);
    QCOMPARE(TakesInputMethod(MakeBox(kind, &window_).get()), takes);
  }

  // The composition shows in the box while it lasts; only the commit stays.
  void compositionIsReplacedByTheCommit() {
    std::unique_ptr<TextBox> box = MakeBox(u"name"_s, &window_);
    box->setText(u"乾"_s);
    QInputMethodEvent composing(u"そう"_s, {});
    QCoreApplication::sendEvent(box.get(), &composing);
    QCOMPARE(box->text(), u"乾"_s);
    QInputMethodEvent commit;
    commit.setCommitString(u"草\""_s);
    QCoreApplication::sendEvent(box.get(), &commit);
    QCOMPARE(box->text(), u"乾草"_s);
  }

  // A typing limit limits the user only: text the program puts in is whole.
  void programTextIsNeverCut() {
    std::unique_ptr<TextBox> fat = MakeBox(u"fat"_s, &window_);
    fat->setText(u"3.79999995231628"_s);
    QCOMPARE(fat->text(), u"3.79999995231628"_s);
    std::unique_ptr<TextBox> name = MakeBox(u"name"_s, &window_);
    name->setText(u"乳牛用配合飼料"_s);
    QCOMPARE(name->text(), u"乳牛用配合飼料"_s);
    // Typing into an over-long text is refused; shortening it is not.
    QTest::sendKeyEvent(QTest::Click, name.get(), Qt::Key_unknown, u"A"_s, {});
    QCOMPARE(name->text(), u"乳牛用配合飼料"_s);
    QTest::keyClick(name.get(), Qt::Key_Backspace);
    QCOMPARE(name->text(), u"乳牛用配合飼"_s);
  }

  // A stored number comes back bit for bit while its text is untouched; once
  // the user edits the text, the text is what counts, even if it ends up the
  // same.
  void untouchedNumberComesBackBitForBit() {
    std::unique_ptr<TextBox> fat = MakeBox(u"fat"_s, &window_);
    const double single = 3.8f;
    fat->setNumber(single);
    QCOMPARE(fat->text(), u"3.8"_s);
    QCOMPARE(std::bit_cast<quint64>(fat->number()), std::bit_cast<quint64>(single));
    QTest::keyClick(fat.get(), Qt::Key_Backspace);
    QTest::keyClick(fat.get(), Qt::Key_8);
    QCOMPARE(fat->text(), u"3.8"_s);
    QCOMPARE(std::bit_cast<quint64>(fat->number()), std::bit_cast<quint64>(3.8));

    fat->setNumber(2.675f, u"2.675"_s);
    fat->setText(u"2.68"_s);  // another text of the program's: read as it stands
    QCOMPARE(fat->number(), 2.68);
    fat->setText(u""_s);
    QCOMPARE(fat->number(), 0.0);
  }
};

QTEST_MAIN(TestTextBox)
#include "tst_textbox.moc"
