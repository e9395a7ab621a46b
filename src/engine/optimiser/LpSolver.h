// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>
#include <optional>
#include <vector>

// A linear programme: minimise the sum of cost × value over the columns,
// each column within its limits, each row's sum of coefficient × value
// within the row's limits. An absent limit is no limit. An integer column
// takes whole values only.
struct LpColumn {
  double cost = 0;
  double low = 0;
  std::optional<double> high;
  bool integer = false;
};

struct LpRow {
  std::vector<double> coefficients;  // one per column
  std::optional<double> low;
  std::optional<double> high;
};

struct LpProblem {
  std::vector<LpColumn> columns;
  std::vector<LpRow> rows;
  bool maximise = false;
};

// What the solver found.
enum class LpStatus {
  Optimal,     // an optimum (with integer columns: the best whole values found)
  Infeasible,  // no values meet every limit
  Unbounded,   // the objective falls without end
  Failed       // the solver stopped without an answer (its code in LpResult::code)
};

// A range of a number; an absent side is no end.
struct LpRange {
  std::optional<double> low;
  std::optional<double> high;
};

// Sensitivity of an optimum of a problem without integer columns, from the
// optimal basis: for each column, the range of its cost over which the same
// columns stay in the basis; for each row and column held at one of its
// limits, the range of that limit over which the dual value holds.
struct LpSensitivity {
  std::vector<LpRange> costRanges;         // per column in the basis
  std::vector<LpRange> rowLimitRanges;     // per row; absent side(s) when the row is free
  std::vector<LpRange> columnLimitRanges;  // per column at a limit
  std::vector<bool> rowAtLimit;            // the row is held at one of its limits
  std::vector<bool> columnAtLimit;         // the column is held at one of its limits
};

// The optimum: the columns' values, the objective, and, without integer
// columns, the dual values (the objective's change per unit of a row's limit
// or of a column's value at its limit) and, when asked, the sensitivity.
struct LpResult {
  LpStatus status = LpStatus::Failed;
  int code = 0;  // the solver's own return code or status when it failed
  double objective = 0;
  std::vector<double> values;
  std::vector<double> rowDuals;
  std::vector<double> columnDuals;
  std::optional<LpSensitivity> sensitivity;
  bool optimal() const { return status == LpStatus::Optimal; }
};

// A linear programme solver; the design uses it only through this interface.
class LpSolver {
 public:
  virtual ~LpSolver() = default;
  virtual LpResult Solve(const LpProblem& problem, bool withSensitivity = false) const = 0;
};

// The simplex method of GLPK, silent, without presolving so that the dual
// values are there; GLPK's branch and bound for integer columns.
std::unique_ptr<LpSolver> MakeGlpkSolver();
