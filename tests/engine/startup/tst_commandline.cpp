// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include "startup/CommandLine.h"
#include "support/ScriptedPlatform.h"
#include "support/TempDir.h"

using namespace Qt::StringLiterals;
using Request = CommandLine::Request;

// Feeds argument lists to CommandLine::Parse and checks the request it returns and the mistake
// text, file names and platform name it leaves behind. Qt Test fills a table from each _data
// function, then runs the function of the same name once per row. The rows hold only the user's
// arguments; the test bodies put the program's name in front, which Parse has to pass over. Two
// tests stand apart from the table pattern: one measures the help text, the other checks which of
// the named files exist.
class TestCommandLine : public QObject {
  Q_OBJECT

 private slots:
  // Qt Test calls this before every test function and every data row, so a platform is in place
  // whichever test runs alone.
  void init() { InstallScriptedPlatform(); }

  void parse_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<Request>("request");
    QTest::addColumn<QString>("feedFile");
    QTest::addColumn<QString>("planFile");
    const QString none;
    QTest::newRow("nothing") << QStringList{} << Request::Start << none << none;
    QTest::newRow("--help") << QStringList{u"--help"_s} << Request::Help << none << none;
    QTest::newRow("-h") << QStringList{u"-h"_s} << Request::Help << none << none;
    QTest::newRow("--version") << QStringList{u"--version"_s} << Request::Version << none << none;
    QTest::newRow("-v") << QStringList{u"-v"_s} << Request::Version << none << none;
    QTest::newRow("help beside a mistake")
        << QStringList{u"-platform"_s, u"offscreen"_s, u"--help"_s} << Request::Help << none
        << none;
    QTest::newRow("unknown option")
        << QStringList{u"--bogus"_s} << Request::Mistake << none << none;
    QTest::newRow("unknown short option")
        << QStringList{u"-x"_s, u"plans.rvp"_s} << Request::Mistake << none << none;
    // Covers three shapes: a value in the next argument, a value joined by "=", and a switch
    // without a value. Were -reverse taken to have a value, it would swallow plans.rvp and the
    // plan file would come out empty.
    QTest::newRow("Qt's options passed over")
        << QStringList{u"-platform"_s, u"offscreen"_s, u"--style=fusion"_s, u"-reverse"_s,
                       u"plans.rvp"_s}
        << Request::Start << none << u"{work}/plans.rvp"_s;
    // Were look.qss not consumed as the option's value, it would count as a file with a foreign
    // extension and turn the request into a Mistake.
    QTest::newRow("a Qt option's value is no file")
        << QStringList{u"-stylesheet"_s, u"look.qss"_s} << Request::Start << none << none;
    // Without the leading "--" this name would be an unknown option, as --bogus is above.
    QTest::newRow("after --, a name like an option")
        << QStringList{u"--"_s, u"--x.rvp"_s} << Request::Start << none << u"{work}/--x.rvp"_s;
    QTest::newRow("plan file") << QStringList{u"plans.rvp"_s} << Request::Start << none
                               << u"{work}/plans.rvp"_s;
    // The extension is matched without regard to case, yet the name keeps its capitals. No folder
    // "farm" exists in the working folder, so "farm/.." has to be resolved in the text of the
    // path.
    QTest::newRow("feed file, capital extension, roundabout name")
        << QStringList{u"farm/../FEEDS.RVF"_s} << Request::Start << u"{work}/FEEDS.RVF"_s << none;
    QTest::newRow("one of each") << QStringList{u"/a/b.rvf"_s, u"c.rvp"_s} << Request::Start
                                 << u"/a/b.rvf"_s << u"{work}/c.rvp"_s;
    // The second plan file is the mistake, and it must not replace the first, which stays in
    // files().
    QTest::newRow("two plan files")
        << QStringList{u"a.rvp"_s, u"b.rvp"_s} << Request::Mistake << none << u"{work}/a.rvp"_s;
    QTest::newRow("a clip file") << QStringList{u"clips.rvc"_s} << Request::Mistake << none << none;
    // The bare word "rvp" has no dot, so it is a name without an extension and not a plan file.
    QTest::newRow("no extension") << QStringList{u"rvp"_s} << Request::Mistake << none << none;
  }

  // Names are made absolute against the working folder ({work}) of the
  // moment, before the program changes it.
  void parse() {
    QFETCH(QStringList, arguments);
    QFETCH(Request, request);
    QFETCH(QString, feedFile);
    QFETCH(QString, planFile);
    TempDir work;
    // Has to come before Parse, which resolves relative names against the current folder.
    QDir::setCurrent(work.root());
    CommandLine line;
    QCOMPARE(line.Parse(QStringList{u"ruvo"_s} + arguments), request);
    // The mistake text is filled exactly when the request is Mistake, so Help and Version must
    // leave it empty too.
    QCOMPARE(line.mistake().isEmpty(), request != Request::Mistake);
    // The rows are built before the temporary folder exists, so its path is filled in here:
    // {work}/plans.rvp becomes plans.rvp inside this row's folder.
    QCOMPARE(line.files().feedFile, feedFile.replace(u"{work}"_s, work.root()));
    QCOMPARE(line.files().planFile, planFile.replace(u"{work}"_s, work.root()));
  }

  // What the terminal and the message box show: the argument at fault first,
  // then what is wrong in Japanese (the first mistake when there are more).
  void mistakeNamesTheArgument_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("named");
    QTest::newRow("option") << QStringList{u"--bogus"_s} << u"--bogus"_s;
    QTest::newRow("file") << QStringList{u"notes.txt"_s} << u"notes.txt"_s;
    // a.rvp is accepted, b.rvp fails as a second plan file and -x as an unknown option; b.rvp
    // comes first and is the one named.
    QTest::newRow("first of two") << QStringList{u"a.rvp"_s, u"b.rvp"_s, u"-x"_s} << u"b.rvp"_s;
  }

  void mistakeNamesTheArgument() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, named);
    CommandLine line;
    QCOMPARE(line.Parse(QStringList{u"ruvo"_s} + arguments), Request::Mistake);
    QVERIFY2(line.mistake().startsWith(named + u": "_s), qPrintable(line.mistake()));
    // Skips the argument and the two characters ": " that the line above has just confirmed.
    const QString why = line.mistake().mid(named.size() + 2);
    // The range runs from Japanese punctuation over kana to the common kanji, so a reason that
    // begins with a Latin letter fails.
    QVERIFY2(why.contains(QRegularExpression(u"^[\\x{3000}-\\x{9fff}]"_s)), qPrintable(why));
  }

  void platformOptionIsKept_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("platform");
    QTest::newRow("none") << QStringList{} << QString();
    QTest::newRow("-platform value")
        << QStringList{u"-platform"_s, u"offscreen"_s} << u"offscreen"_s;
    QTest::newRow("--platform=value") << QStringList{u"--platform=xcb"_s} << u"xcb"_s;
  }

  void platformOptionIsKept() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, platform);
    CommandLine line;
    // The request is left unchecked because only the kept platform name matters here; parse covers
    // the requests.
    line.Parse(QStringList{u"ruvo"_s} + arguments);
    QCOMPARE(line.platformName(), platform);
  }

  // A terminal shows a Japanese character in two columns: every description
  // starts in the same column, no line is wider than 80 columns, and each
  // option the program takes is listed.
  void helpIsAlignedForATerminal() {
    // Counts each UTF-16 unit from 0x1100 up as two columns and the rest as one, so "-h" followed
    // by one kana measures 4.
    const auto columns = [](QStringView text) {
      qsizetype width = 0;
      for (const QChar c : text) width += c.unicode() >= 0x1100 ? 2 : 1;
      return width;
    };
    const QStringList lines = CommandLine::HelpText().split(u'\n');
    QSet<qsizetype> descriptionColumns;
    for (const QString& line : lines) {
      QVERIFY2(columns(line) <= 80, qPrintable(line));
      // Lines without the two-space indent are headings or prose: they are held to the width limit
      // but not to the alignment.
      if (!line.startsWith(u"  ")) continue;
      // Searching from index 2 skips the indent, and looking for two spaces passes over the single
      // one inside an option. In "  -h, --help  x" the gap is at 12 and the description starts at
      // 14.
      const qsizetype gap = line.indexOf(u"  "_s, 2);
      QVERIFY2(gap > 0, qPrintable(line));
      const qsizetype start = line.indexOf(QRegularExpression(u"\\S"_s), gap);
      descriptionColumns.insert(columns(QStringView(line).first(start)));
    }
    // One distinct column means all descriptions line up; a help text with no indented line would
    // give 0 and fail as well.
    QCOMPARE(descriptionColumns.size(), 1);
    for (const QString& option : {u"-h, --help"_s, u"-v, --version"_s})
      QVERIFY2(CommandLine::HelpText().contains(option), qPrintable(option));
  }

  // Only the feed file is written to disk. ExistingStartFiles keeps its name, blanks the plan
  // file's name and shows a single message that ends with the missing path.
  void missingFileIsReportedAndLeftToTheSettings() {
    TempDir folder;
    const QString feeds = folder.write(u"feeds.rvf"_s, "");
    const QString plans = folder.path(u"plans.rvp"_s);
    ScriptedPlatform& ui = InstallScriptedPlatform();
    const StartFiles files = ExistingStartFiles({feeds, plans});
    QCOMPARE(files.feedFile, feeds);
    QCOMPARE(files.planFile, QString());
    QCOMPARE(ui.messages.size(), 1);
    QCOMPARE(ui.messages[0].text, u"ファイルが見つかりません。\r"_s + plans);
  }
};

QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
