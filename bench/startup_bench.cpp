// SPDX-License-Identifier: GPL-3.0-or-later
// Starts the program and a bare Qt Widgets program in turn, offscreen, and
// reports the median wall-clock and CPU time of a start and the peak memory
// of each, with the program's ratio to the bare one.
//
//   ruvo_startup_bench [starts] [folder]
// starts defaults to 20 of each; a folder given is prepared there and kept, so
// the program's start can be looked at afterwards (e.g. with perf).
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>
#include <vector>

#include "core/Files.h"
#include "core/SettingsFile.h"
#include "core/Store.h"
#include "feeds/FeedFile.h"
#include "plans/PlanFile.h"

extern char** environ;

namespace {

struct Start {
  double wallMs;
  double cpuMs;
  long peakKb;
};

struct Summary {
  double wallMs;
  double cpuMs;
  long peakKb;
};

// One start of `program` in `folder`; nothing when it failed.
std::optional<Start> StartOnce(const QString& program, const QString& folder) {
  const QByteArray path = QFile::encodeName(program);
  char* const argv[] = {const_cast<char*>(path.constData()), nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addchdir_np(&actions, QFile::encodeName(folder).constData());
  const auto begin = std::chrono::steady_clock::now();
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, path.constData(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return std::nullopt;
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    return std::nullopt;
  const auto end = std::chrono::steady_clock::now();
  const auto ms = [](const timeval& t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
  return Start{std::chrono::duration<double, std::milli>(end - begin).count(),
               ms(usage.ru_utime) + ms(usage.ru_stime), usage.ru_maxrss};
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

Summary Summarise(const std::vector<Start>& starts) {
  std::vector<double> wall, cpu;
  long peak = 0;
  for (const Start& s : starts) {
    wall.push_back(s.wallMs);
    cpu.push_back(s.cpuMs);
    peak = std::max(peak, s.peakKb);
  }
  return {Median(wall), Median(cpu), peak};
}

// A program folder as an adviser has it: the settings beside the program, a
// full feed library and the plan file in the working folder.
bool PrepareFolder(const QString& folder, const QString& program) {
  AppSettings settings = FirstRunSettings();
  FeedLibrary library{};
  for (int code = 1; code <= kFeedCount; ++code) {
    library[code].Name = QStringLiteral(u"配合飼料 %1").arg(code);
    for (int c = kDM; c <= kPrice; ++c) library[code].Values[c] = 10.0f + c + code % 7;
  }
  QFile::remove(QDir(folder).filePath(QStringLiteral("startup_ruvo")));
  return QFile::copy(program, QDir(folder).filePath(QStringLiteral("startup_ruvo"))) &&
         ReplaceFile(QDir(folder).filePath(QStringLiteral("ruvo_win.ini")),
                     SettingsFileBytes(settings)) &&
         ReplaceFile(QDir(folder).filePath(settings.FoodFile), FeedFileBytes(library)) &&
         CreatePlanFile(QDir(folder).filePath(settings.SekkeiFile));
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const int starts = argc > 1 ? std::max(1, atoi(argv[1])) : 20;
  const QString here = QCoreApplication::applicationDirPath();
  QTemporaryDir temporary;
  const QDir folder(argc > 2 ? QString::fromLocal8Bit(argv[2]) : temporary.path());
  if (!temporary.isValid() || !QDir().mkpath(folder.path()) ||
      !PrepareFolder(folder.path(), here + QStringLiteral("/startup_ruvo"))) {
    std::fprintf(stderr, "cannot prepare the program folder\n");
    return 1;
  }
  setenv("QT_QPA_PLATFORM", "offscreen", 1);

  const QString ruvo = folder.filePath(QStringLiteral("startup_ruvo"));
  const QString bare = here + QStringLiteral("/startup_bare");
  std::vector<Start> ruvoStarts, bareStarts;
  for (int i = 0; i < starts + 1; ++i) {
    const std::optional<Start> r = StartOnce(ruvo, folder.path());
    const std::optional<Start> b = StartOnce(bare, folder.path());
    if (!r || !b) {
      std::fprintf(stderr, "a start failed\n");
      return 1;
    }
    if (i == 0) continue;  // the first start of each only warms the caches
    ruvoStarts.push_back(*r);
    bareStarts.push_back(*b);
  }
  const Summary r = Summarise(ruvoStarts);
  const Summary b = Summarise(bareStarts);
  std::printf("%-14s %12s %12s %14s\n", "", "wall ms", "CPU ms", "peak memory KB");
  std::printf("%-14s %12.1f %12.1f %14ld\n", "program", r.wallMs, r.cpuMs, r.peakKb);
  std::printf("%-14s %12.1f %12.1f %14ld\n", "bare Qt", b.wallMs, b.cpuMs, b.peakKb);
  std::printf("%-14s %12.2f %12.2f %14.2f\n", "ratio", r.wallMs / b.wallMs, r.cpuMs / b.cpuMs,
              double(r.peakKb) / b.peakKb);
  return 0;
}
