// SPDX-License-Identifier: GPL-3.0-or-later
// Builds the precompiled header that the tests of one library share.
