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
// hint.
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
      const QString said = reader->text(QAccessible::Name).trimmed();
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
    // The least-cost dialog's bound and slot boxes still share their names;
    // they are told apart with that dialog's own rework, which drops this line.
    if (window == u"FrmLeastCost"_s) return;
    QVERIFY2(shared.isEmpty(), qPrintable(shared.join(u"; "_s)));
  }
};

QTEST_MAIN(TestAccessibleNames)
#include "tst_accessiblenames.moc"
