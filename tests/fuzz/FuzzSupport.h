// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <cstddef>
#include <cstdint>

// What every fuzz target shares: a platform that answers without any user
// interface, and a check that stops the run like a crash when a property of
// the readers does not hold.

// Installs a platform whose message boxes answer with their default button, whose
// file dialogs are cancelled and that has no clipboard, printer or help viewer.
void InstallSilentPlatform();

// Clears what reading a plan writes: the cow, the ration and its prices (the
// rest of the store no plan read touches).
void ResetPlanState();

// The fuzzer's input as bytes (no copy).
QByteArray InputBytes(const std::uint8_t* data, std::size_t size);

[[noreturn]] void FuzzCheckFailed(const char* condition, const char* file, int line);

#define FUZZ_CHECK(condition) \
  ((condition) ? void(0) : FuzzCheckFailed(#condition, __FILE__, __LINE__))
