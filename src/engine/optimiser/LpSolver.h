// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>
#include <optional>
#include <vector>

// A linear programme: minimise the sum of cost × value over the columns,
// each column within its limits, each row's sum of coefficient × value
// within the row's limits. An absent limit is no limit.
struct LpColumn {
  double cost = 0;
  double low = 0;
  std::optional<double> high;
};

struct LpRow {
  std::vector<double> coefficients;  // one per column
  std::optional<double> low;
  std::optional<double> high;
};

struct LpProblem {
  std::vector<LpColumn> columns;
  std::vector<LpRow> rows;
};

// The optimum, when one was found: the columns' values, the objective, and
// the dual values (the objective's change per unit of a row's limit or of a
// column's value at its limit).
struct LpResult {
  bool optimal = false;
  double objective = 0;
  std::vector<double> values;
  std::vector<double> rowDuals;
  std::vector<double> columnDuals;
};

// A linear programme solver; the design uses it only through this interface.
class LpSolver {
 public:
  virtual ~LpSolver() = default;
  virtual LpResult Solve(const LpProblem& problem) const = 0;
};

// The simplex method of GLPK, silent, without presolving so that the dual
// values are there.
std::unique_ptr<LpSolver> MakeGlpkSolver();
