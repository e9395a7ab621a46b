// SPDX-License-Identifier: GPL-3.0-or-later
#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QtTest>
#include <memory>

#include "app/MainWindow.h"
#include "core/Store.h"
#include "support/EveryWindow.h"
#include "support/ScriptedPlatform.h"
#include "widgets/Fonts.h"
#include "widgets/ItemViewAccessible.h"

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

// Whether `reader` is `control`'s own object or a part of it (a list's entry).
bool IsPartOf(QAccessibleInterface* reader, const QWidget* control) {
  for (; reader; reader = reader->parent()) {
    if (reader->object()) return reader->object() == control;
  }
  return false;
}

// Every object under `reader` that says it has the keyboard focus but is not
// `control` or a part of it: a widget by its object name, an entry by its
// widget's object name and its own name.
void CollectFalseFocus(QAccessibleInterface* reader, const QWidget* control, QStringList& found) {
  if (reader->state().focused && !IsPartOf(reader, control)) {
    QAccessibleInterface* owner = reader;
    while (owner && !owner->object()) owner = owner->parent();
    QString name = owner ? owner->object()->objectName() : QString();
    if (owner != reader) name += u" / "_s + reader->text(QAccessible::Name);
    found << name;
  }
  for (int i = 0; i < reader->childCount(); ++i) {
    if (QAccessibleInterface* child = reader->child(i)) CollectFalseFocus(child, control, found);
  }
}

}  // namespace

class TestAccessibleNames : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    InstallFontSubstitutions();
    InstallItemViewAccessibility();  // as the program does at start
  }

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

  // A screen reader follows the one object that says it is focused. Whichever
  // control has the keyboard focus, no other control and no entry of a list,
  // tree or combo box that does not have it says so, also when that list's
  // current entry follows a box being typed into.
  void onlyTheFocusedControlSaysItIsFocused_data() { everyControlIsNamed_data(); }
  void onlyTheFocusedControlSaysItIsFocused() {
    QFETCH(QString, window);
    MainWindow main;
    QWidget* shown = MakeWindow(window, main);
    QVERIFY(shown);
    const std::unique_ptr<QWidget> owned(shown != &main && !shown->parent() ? shown : nullptr);
    shown->show();
    QApplication::setActiveWindow(shown);
    // Every list has a current entry, as it has once the adviser has used it.
    for (auto* view : shown->findChildren<QAbstractItemView*>()) {
      if (view->model() && view->model()->rowCount(view->rootIndex()) > 0 &&
          !view->currentIndex().isValid())
        view->setCurrentIndex(view->model()->index(0, 0, view->rootIndex()));
    }
    QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(shown);
    for (QWidget* control : shown->findChildren<QWidget*>()) {
      if (control->window() != shown || !control->isVisibleTo(shown) || !control->isEnabled() ||
          !(control->focusPolicy() & Qt::TabFocus))
        continue;
      control->setFocus();
      if (QApplication::focusWidget() != control) continue;
      QStringList wrong;
      CollectFalseFocus(reader, control, wrong);
      QVERIFY2(wrong.isEmpty(), qPrintable(control->objectName() + u": "_s + wrong.join(u", "_s)));
    }
  }
};

QTEST_MAIN(TestAccessibleNames)
#include "tst_accessiblenames.moc"
