// SPDX-License-Identifier: GPL-3.0-or-later
#include <QAccessible>
#include <QtTest>
#include <memory>

#include "app/MainWindow.h"
#include "core/Store.h"
#include "support/EveryWindow.h"
#include "support/ScriptedPlatform.h"
#include "widgets/Fonts.h"

using namespace Qt::StringLiterals;

// Every control a user can reach with the keyboard tells a screen reader what
// it is: a box is named by its label, a button or check box by its text or
// hint, a list or grid by what it holds.

namespace {

// What a screen reader can tell a control by: the name it was given, the name
// Qt finds for it (a button's text), or else the label it is labelled by. A
// name that only repeats the control's value does not count: a combo box
// without a name of its own is read by its current item, which tells nothing
// of what the box is for.
QString OwnName(QWidget* control, QAccessibleInterface* reader) {
  if (!control->accessibleName().trimmed().isEmpty()) return control->accessibleName().trimmed();
  const QString name = reader->text(QAccessible::Name).trimmed();
  const QString value = reader->text(QAccessible::Value).trimmed();
  if (!name.isEmpty() && name != value) return name;
  for (const auto& [label, relation] : reader->relations(QAccessible::Label)) {
    const QString text = label->text(QAccessible::Name).trimmed();
    if (!text.isEmpty()) return text;
  }
  return value.isEmpty() ? name : QString();
}

}  // namespace

class TestAccessibleNames : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { InstallFontSubstitutions(); }

  void init() {
    ResetStore();
    InstallScriptedPlatform();
    FeedRecord& hay = store().FeedTable[1];
    hay.Name = u"乾草"_s;
    for (int c = kDM; c <= kPrice; ++c) hay.Values[c] = 10.0f;
    RationSlot& slot = store().Ration[1];
    slot.Name = hay.Name;
    for (int c = kDM; c <= kPrice; ++c) slot.Values[c] = 10.0f;
    slot.Amount = 5;
  }

  void everyControlIsNamed_data() {
    QTest::addColumn<QString>("window");
    for (const QString& name : ListedWindows()) QTest::newRow(qPrintable(name)) << name;
  }
  void everyControlIsNamed() {
    QFETCH(QString, window);
    MainWindow main;
    QWidget* shown = MakeWindow(window, main);
    QVERIFY2(shown, "a listed window the test cannot open");
    const std::unique_ptr<QWidget> owned(shown != &main && !shown->parent() ? shown : nullptr);
    shown->show();
    QStringList unnamed;
    // Two controls of one name cannot be told apart by ear.
    QMultiHash<QString, QString> byName;
    for (QWidget* control : shown->findChildren<QWidget*>()) {
      if (control->window() != shown || !control->isVisibleTo(shown) ||
          control->focusPolicy() == Qt::NoFocus)
        continue;
      QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(control);
      if (!reader) continue;
      const QString said = OwnName(control, reader);
      const QString what = control->objectName() + u'(' + control->metaObject()->className() + u')';
      if (said.isEmpty()) unnamed << what;
      byName.insert(said, what);
    }
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(u", "_s)));
    QStringList shared;
    for (const QString& said : byName.uniqueKeys()) {
      if (!said.isEmpty() && byName.count(said) > 1)
        shared << said + u": "_s + QStringList(byName.values(said)).join(u' ');
    }
    QVERIFY2(shared.isEmpty(), qPrintable(shared.join(u"; "_s)));
  }
};

QTEST_MAIN(TestAccessibleNames)
#include "tst_accessiblenames.moc"
