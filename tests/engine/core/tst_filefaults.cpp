// SPDX-License-Identifier: GPL-3.0-or-later
#include <QDir>
#include <QtTest>

#include "clips/ClipFile.h"
#include "core/SettingsFile.h"
#include "core/Store.h"
#include "feeds/FeedFile.h"
#include "nutrition/Calculation.h"
#include "plans/PlanFile.h"
#include "support/FileSizeLimit.h"
#include "support/RandomData.h"
#include "support/ScriptedPlatform.h"
#include "support/TempDir.h"

using namespace Qt::StringLiterals;

namespace {

// Every file the program writes, each through its own writer.
enum class Writer { FeedFile, Settings, PlanWrite, PlanDelete, ClipFile };
// What goes wrong on the way.
enum class Fault { FolderMissing, FileIsAFolder, DiskFull };

struct WriterCase {
  QString name;
  // Points the writer at `path` and fills what it writes.
  std::function<void(const QString& path)> prepare;
  // Runs the writer; true when it reports success.
  std::function<bool(const QString& path)> write;
  // The message the writer shows itself on failure (empty: its caller does).
  QString message;
};

Clips g_clips;

WriterCase CaseOf(Writer writer) {
  switch (writer) {
    case Writer::FeedFile:
      return {u"Food.rvf"_s,
              [](const QString& path) {
                store().CurrentFoodFile = path;
                RandomData random(3);
                for (int code = 1; code <= kFeedCount; ++code)
                  store().FeedTable[code] = random.Feed();
                store().FoodFileChanged = 1;
              },
              [](const QString&) { return SaveFeedFile() == FeedFileSave::Written; }, QString()};
    case Writer::Settings:
      return {u"ruvo_win.ini"_s,
              [](const QString& path) {
                store().Settings = FirstRunSettings();
                store().Settings.SettingsPath = path;
                store().Settings.UserName = QString(200, u'牛');
              },
              [](const QString&) { return WriteSettings(); },
              u"設定ファイルを書き込めません。\r"_s};
    case Writer::PlanWrite:
    case Writer::PlanDelete: {
      const bool write = writer == Writer::PlanWrite;
      return {u"Sekkei.rvp"_s,
              [](const QString&) {
                store().CurrentCow = CowState{650, 2, 30, 3.5, 0, 0};
                store().Ration[1].Name = u"乾草"_s;
                store().Ration[1].Values[kDM] = 88;
                store().Ration[1].Amount = 8;
                store().RationChanged = 1;
              },
              [write](const QString& path) {
                return write ? WritePlan(path, 150, u"夏期"_s).ok : DeletePlan(path, 150);
              },
              u"ファイルエラーです。"_s};
    }
    case Writer::ClipFile:
      return {u"clips.rvc"_s,
              [](const QString&) {
                store().CurrentCow = CowState{600, 3, 30, 3.5, 0, 0};
                Recalculate();
                g_clips = Clips();
                for (int clip = 1; clip <= kClipCount; ++clip) g_clips.Take(clip);
              },
              [](const QString& path) { return SaveClipFile(path, g_clips); }, QString()};
  }
  return {};
}

// An old file whose bytes a failed write must leave as they are.
QByteArray OldBytes(Writer writer) {
  return writer == Writer::PlanWrite || writer == Writer::PlanDelete
             ? QByteArray(kPlanFileSize, '\x01')
             : QByteArray("old contents\r\n").repeated(50);
}

}  // namespace

Q_DECLARE_METATYPE(Writer)
Q_DECLARE_METATYPE(Fault)

// A write that fails tells the user (or lets its caller tell), leaves the old
// file whole and no temporary file behind, and keeps what is in memory.
class TestFileFaults : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    ResetStore();
    platform_ = &InstallScriptedPlatform();
  }

  void failedWriteKeepsOldFileAndMemory_data() {
    QTest::addColumn<Writer>("writer");
    QTest::addColumn<Fault>("fault");
    const std::pair<const char*, Writer> writers[] = {{"feed file", Writer::FeedFile},
                                                      {"settings", Writer::Settings},
                                                      {"plan write", Writer::PlanWrite},
                                                      {"plan delete", Writer::PlanDelete},
                                                      {"clip file", Writer::ClipFile}};
    const std::pair<const char*, Fault> faults[] = {{"folder missing", Fault::FolderMissing},
                                                    {"file is a folder", Fault::FileIsAFolder},
                                                    {"disk full", Fault::DiskFull}};
    for (const auto& [writerName, writer] : writers)
      for (const auto& [faultName, fault] : faults)
        QTest::addRow("%s, %s", writerName, faultName) << writer << fault;
  }
  void failedWriteKeepsOldFileAndMemory() {
    QFETCH(Writer, writer);
    QFETCH(Fault, fault);
    const WriterCase writerCase = CaseOf(writer);
    TempDir dir;
    QString path = dir.path(writerCase.name);
    const QByteArray old = OldBytes(writer);
    switch (fault) {
      case Fault::FolderMissing: path = dir.path(u"missing/"_s + writerCase.name); break;
      case Fault::FileIsAFolder: QVERIFY(QDir().mkpath(path)); break;
      case Fault::DiskFull: dir.write(writerCase.name, old); break;
    }
    writerCase.prepare(path);
    const Store before = store();

    bool written = true;
    {
      const FileSizeLimit full(fault == Fault::DiskFull ? 200 : RLIM_INFINITY);
      written = writerCase.write(path);
    }
    QVERIFY(!written);

    if (writerCase.message.isEmpty()) {
      QVERIFY(platform_->messages.isEmpty());
    } else {
      QCOMPARE(platform_->messages.size(), 1);
      QVERIFY(platform_->messages[0].text.startsWith(writerCase.message));
    }
    switch (fault) {
      case Fault::FolderMissing: QVERIFY(!QFileInfo::exists(path)); break;
      case Fault::FileIsAFolder: QVERIFY(QFileInfo(path).isDir()); break;
      case Fault::DiskFull: QCOMPARE(dir.read(writerCase.name), old); break;
    }
    const QStringList left = QDir(dir.root()).entryList(QDir::Files | QDir::Hidden);
    QCOMPARE(left, fault == Fault::DiskFull ? QStringList{writerCase.name} : QStringList{});

    const Store& after = store();
    QCOMPARE(after.FoodFileChanged, before.FoodFileChanged);
    QCOMPARE(after.RationChanged, before.RationChanged);
    for (int code = 1; code <= kFeedCount; ++code)
      QCOMPARE(after.FeedTable[code].Name, before.FeedTable[code].Name);
    QCOMPARE(after.Settings.UserName, before.Settings.UserName);
    QCOMPARE(after.Ration[1].Amount, before.Ration[1].Amount);
  }

  // A feed file with bytes that are not code page 932 is not taken: the
  // library, its file name and the file stay as they were.
  void feedFileThatIsNotCodePage932() {
    TempDir dir;
    const QByteArray bytes = "\"\x82\xa0\x85\x40\",88,1,2,3,4,5,6,7,8,9,10,11\r\n";
    const QString path = dir.write(u"Food.rvf"_s, bytes);
    store().CurrentFoodFile = path;
    store().FeedTable[1].Name = u"乾草"_s;
    store().FeedTable[1].Values[kDM] = 88;
    store().FoodFileChanged = 1;
    QVERIFY(!LoadFeedFile());
    QCOMPARE(store().FeedTable[1].Name, u"乾草"_s);
    QCOMPARE(store().FoodFileChanged, std::int16_t(1));
    QCOMPARE(dir.read(u"Food.rvf"_s), bytes);
  }

  // A plan file cut in the middle of a record: the plans before the cut read
  // whole, the cut plan lists its title but reading it reports the error, and
  // writing it completes the plan and keeps the plans before it.
  void planFileCutMidRecord() {
    TempDir dir;
    const QString path = dir.path(u"Sekkei.rvp"_s);
    QVERIFY(CreatePlanFile(path));
    store().CurrentCow = CowState{640, 4, 28, 3.9f, 0, 0};
    QVERIFY(WritePlan(path, 1, u"一番"_s).ok);
    QVERIFY(WritePlan(path, 2, u"二番"_s).ok);
    QFile file(path);
    QVERIFY(file.resize(kRecordsPerPlan * kPlanRecordSize + 5 * kPlanRecordSize + 40));

    QStringList titles = ReadPlanTitles(path);
    QCOMPARE(titles.size(), kPlanCount);
    QCOMPARE(titles[0], u"一番"_s);
    QCOMPARE(titles[1], u"二番"_s);  // its title record is whole
    QCOMPARE(titles[2], QString());
    store().CurrentCow = {};
    QVERIFY(ReadPlan(path, 1).ok);
    QCOMPARE(store().CurrentCow.BW, 640.0);
    QVERIFY(!ReadPlan(path, 2).ok);
    QCOMPARE(platform_->messages.size(), 1);

    QVERIFY(WritePlan(path, 2, u"二番"_s).ok);
    QCOMPARE(QFileInfo(path).size(), 2 * kRecordsPerPlan * kPlanRecordSize);
    titles = ReadPlanTitles(path);
    QCOMPARE(titles[0], u"一番"_s);
    QCOMPARE(titles[1], u"二番"_s);
  }

 private:
  ScriptedPlatform* platform_ = nullptr;
};

QTEST_GUILESS_MAIN(TestFileFaults)
#include "tst_filefaults.moc"
