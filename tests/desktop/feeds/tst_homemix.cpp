// SPDX-License-Identifier: GPL-3.0-or-later
#include <QLabel>
#include <QLineEdit>
#include <QtTest>

#include "core/Store.h"
#include "feeds/HomeMix.h"
#include "support/ModalDriver.h"
#include "support/ScriptedPlatform.h"
#include "widgets/Fonts.h"

using namespace Qt::StringLiterals;

namespace {

// Drives RegisterHomeMix against the global store: a test fills ration slots and feed names,
// scripts the feed editor through WhenModalOpens, then checks what the editor showed and what
// reached the feed table. The script has to be in place before the call, because the test only
// gets control back once the modal editor has closed. Messages are collected by the scripted
// platform. init() resets the store, since tests leave their changes in it.
void PutFeed(int slot, float dm, float cp, float ca, float price) {
  RationSlot& s = store().Ration[slot];
  s.Name = u"feed"_s;
  s.Values = {0, dm, cp, 0, 0, 0, 0, ca, 0, 0, 0, 0, price};
  s.Amount = 10;
  store().PriceTable[slot] = {1, price};
}

// A code is taken once its name is not blank, so naming 1 to 6 leaves 7 as the lowest free one.
// Both ends are included.
void NameFeeds(int first, int last) {
  for (int code = first; code <= last; ++code) store().FeedTable[code].Name = u"named"_s;
}

QString BoxText(QWidget* dialog, int component) {
  return dialog->findChild<QLineEdit*>(u"TxtFoodValue(%1)"_s.arg(component))->text();
}

}  // namespace

class TestHomeMix : public QObject {
  Q_OBJECT

  ScriptedPlatform* ui_ = nullptr;

 private slots:
  void initTestCase() { InstallFontSubstitutions(); }

  void init() {
    ResetStore();
    ui_ = &InstallScriptedPlatform();
    store().CurrentCow = CowState{600, 3, 30, 3.5, 0, 0};
  }

  // One kilogram of the ration is offered at the lowest free code; the
  // feed is stored under the name the user gives it.
  void offersTheRationAtTheLowestFreeCode() {
    PutFeed(1, 88, 12, 0.5f, 30);
    PutFeed(11, 20, 3, 0.3f, 10);
    NameFeeds(1, 6);
    store().FeedTable[8].Name = u"  "_s;  // blank: free as well, but not the lowest
    QStringList shown;
    const ModalDrive feedEditor = WhenModalOpens([&shown](QWidget* dialog) {
      shown << dialog->findChild<QLabel*>(u"LblCode"_s)->text()
            << dialog->findChild<QLineEdit*>(u"TxtName"_s)->text();
      for (int c : {kDM, kCP, kCa, kPrice}) shown << BoxText(dialog, c);
      dialog->findChild<QLineEdit*>(u"TxtName"_s)->setText(u"自家配合A"_s);
      QTest::mouseClick(dialog->findChild<QWidget*>(u"CmdChange"_s), Qt::LeftButton);
    });
    RegisterHomeMix(nullptr);
    // Both slots weigh 10 kg, so DM is (88 + 20) / 2 = 54.0 and the price (30 + 10) / 2 = 20.0. Ca
    // is weighted by dry matter instead: (0.5 × 88 + 0.3 × 20) / 108 = 0.46, where a plain mean
    // would give 0.40.
    QCOMPARE(shown, (QStringList{u"007"_s, QString(), u"54.0"_s, u"7.5"_s, u"0.46"_s, u"20.0"_s}));
    const FeedRecord& stored = store().FeedTable[7];
    QCOMPARE(stored.Name, u"自家配合A"_s);
    QCOMPARE(stored.Values[kDM], std::optional<float>(54.0f));
    QCOMPARE(stored.Values[kPrice], std::optional<float>(20.0f));
    QCOMPARE(store().FoodFileChanged, std::int16_t(1));
    QCOMPARE(store().Ration[1].Amount, 10.0f);  // the ration stays as it was
  }

  void noFreeCode() {
    NameFeeds(1, kFeedCount);
    RegisterHomeMix(nullptr);
    QCOMPARE(ui_->messages.size(), 1);
    QCOMPARE(ui_->messages[0].text,
             u"登録できる場所がありません。\r飼料リストに空きを作れば登録できるようになります。"_s);
    QCOMPARE(ui_->messages[0].buttons, MsgButtons::Ok);
  }

  void emptyRationOffersZerosAndCancelKeepsTheLibrary() {
    QStringList shown;
    const ModalDrive feedEditor = WhenModalOpens([&shown](QWidget* dialog) {
      for (int c = kDM; c <= kPrice; ++c) shown << BoxText(dialog, c);
      QTest::keyClick(dialog, Qt::Key_Escape);
    });
    RegisterHomeMix(nullptr);
    // Without amounts there is no weight to divide by; the components must still come out as 0.0,
    // not as not-a-number.
    QCOMPARE(shown, QStringList(kComponentCount, u"0.0"_s));
    QVERIFY(store().FeedTable[1].IsFree());
    QCOMPARE(store().FoodFileChanged, std::int16_t(0));
  }
};

QTEST_MAIN(TestHomeMix)
#include "tst_homemix.moc"
