// SPDX-License-Identifier: GPL-3.0-or-later
#include <glpk.h>

#include <cfloat>
#include <memory>

#include "optimiser/LpSolver.h"

namespace {

// GLPK's bound type for a lower and an upper limit, either absent.
int BoundType(bool hasLow, bool hasHigh, double low, double high) {
  // Equal limits have a type of their own in GLPK, a fixed variable; a locked slot arrives this
  // way.
  if (hasLow && hasHigh) return low == high ? GLP_FX : GLP_DB;
  if (hasLow) return GLP_LO;
  if (hasHigh) return GLP_UP;
  return GLP_FR;
}

// A value GLPK gives for "no end" (±DBL_MAX) as an absent side.
std::optional<double> End(double v) {
  return v <= -DBL_MAX || v >= DBL_MAX ? std::nullopt : std::optional(v);
}

// Owns one GLPK problem and deletes it on every way out of Solve, the early returns included.
// Copying is disabled because two owners would delete the same problem twice.
class GlpkProblem {
 public:
  GlpkProblem() : lp_(glp_create_prob()) {}
  ~GlpkProblem() { glp_delete_prob(lp_); }
  GlpkProblem(const GlpkProblem&) = delete;
  GlpkProblem& operator=(const GlpkProblem&) = delete;
  glp_prob* get() const { return lp_; }

 private:
  glp_prob* lp_;
};

// Copies the problem into GLPK, shifting the 0-based columns and rows to GLPK's 1-based numbers.
// Every row must hold a coefficient for each column, as they are read by column index.
void Load(glp_prob* lp, const LpProblem& problem) {
  const int columns = static_cast<int>(problem.columns.size());
  const int rows = static_cast<int>(problem.rows.size());
  glp_set_obj_dir(lp, problem.maximise ? GLP_MAX : GLP_MIN);
  glp_add_cols(lp, columns);
  for (int j = 0; j < columns; ++j) {
    const LpColumn& c = problem.columns[j];
    // The 0 only fills the argument; without an upper limit the bound type makes GLPK ignore it.
    const double high = c.high.value_or(0);
    glp_set_col_bnds(lp, j + 1, BoundType(true, c.high.has_value(), c.low, high), c.low, high);
    glp_set_obj_coef(lp, j + 1, c.cost);
  }
  // GLPK's arrays are 1-based: element 0 is never read.
  std::vector<int> ia{0}, ja{0};
  std::vector<double> ar{0};
  // GLPK treats adding zero rows as an error, and a problem may have columns only.
  if (rows > 0) glp_add_rows(lp, rows);
  for (int i = 0; i < rows; ++i) {
    const LpRow& r = problem.rows[i];
    const double low = r.low.value_or(0), high = r.high.value_or(0);
    glp_set_row_bnds(lp, i + 1, BoundType(r.low.has_value(), r.high.has_value(), low, high), low,
                     high);
    for (int j = 0; j < columns; ++j) {
      if (r.coefficients[j] == 0) continue;
      ia.push_back(i + 1);
      ja.push_back(j + 1);
      ar.push_back(r.coefficients[j]);
    }
  }
  // The count leaves out the unused element 0.
  glp_load_matrix(lp, static_cast<int>(ar.size()) - 1, ia.data(), ja.data(), ar.data());
}

// GLP_NOFEAS means that no solution exists. GLP_INFEAS, which only says that the current point is
// infeasible, falls to Failed with the other states.
LpStatus StatusOf(int glpkStatus) {
  switch (glpkStatus) {
    case GLP_OPT: return LpStatus::Optimal;
    case GLP_NOFEAS: return LpStatus::Infeasible;
    case GLP_UNBND: return LpStatus::Unbounded;
    default: return LpStatus::Failed;
  }
}

// The ranges of the optimal basis: glp_analyze_coef for the cost of every
// column in the basis, glp_analyze_bound for every row and column held at a
// limit (a column held at a limit keeps it while its reduced cost keeps its
// sign, which the caller reads from the dual value).
LpSensitivity Analyse(glp_prob* lp) {
  // The analysis routines need a factorized basis.
  if (!glp_bf_exists(lp)) glp_factorize(lp);
  const int rows = glp_get_num_rows(lp), columns = glp_get_num_cols(lp);
  LpSensitivity s;
  // GLPK numbers the rows first and the columns after them, so column j is passed as rows + j.
  auto bound = [lp](int k) {
    double value1 = 0, value2 = 0;
    int var1 = 0, var2 = 0;
    glp_analyze_bound(lp, k, &value1, &var1, &value2, &var2);
    return LpRange{End(value1), End(value2)};
  };
  for (int i = 1; i <= rows; ++i) {
    // A free row outside the basis has no limit to be held at, so it is not counted.
    const bool atLimit = glp_get_row_stat(lp, i) != GLP_BS && glp_get_row_type(lp, i) != GLP_FR;
    s.rowAtLimit.push_back(atLimit);
    s.rowLimitRanges.push_back(atLimit ? bound(i) : LpRange{});
  }
  for (int j = 1; j <= columns; ++j) {
    const bool atLimit = glp_get_col_stat(lp, j) != GLP_BS && glp_get_col_type(lp, j) != GLP_FR;
    s.columnAtLimit.push_back(atLimit);
    s.columnLimitRanges.push_back(atLimit ? bound(rows + j) : LpRange{});
    if (atLimit) {
      // The empty entry keeps costRanges in step with the column indexes.
      s.costRanges.push_back({});
      continue;
    }
    double coef1 = 0, value1 = 0, coef2 = 0, value2 = 0;
    int var1 = 0, var2 = 0;
    glp_analyze_coef(lp, rows + j, &coef1, &var1, &value1, &coef2, &var2, &value2);
    s.costRanges.push_back({End(coef1), End(coef2)});
  }
  return s;
}

class GlpkSolver : public LpSolver {
 public:
  // Solves the continuous problem first, even when some columns are integer, and goes on only from
  // an optimal result. The result's code holds the simplex return code if that is not 0, otherwise
  // the solution status.
  LpResult Solve(const LpProblem& problem, bool withSensitivity) const override {
    glp_term_out(GLP_OFF);
    LpResult result;
    const int columns = static_cast<int>(problem.columns.size());
    // Load would otherwise ask GLPK to add zero columns, which it rejects.
    if (columns == 0) return result;

    GlpkProblem holder;
    glp_prob* lp = holder.get();
    Load(lp, problem);

    glp_smcp parameters;
    glp_init_smcp(&parameters);
    parameters.msg_lev = GLP_MSG_OFF;
    parameters.presolve = GLP_OFF;
    glp_scale_prob(lp, GLP_SF_AUTO);
    result.code = glp_simplex(lp, &parameters);
    if (result.code != 0) return result;
    result.code = glp_get_status(lp);
    result.status = StatusOf(result.code);
    if (result.status != LpStatus::Optimal) return result;

    bool integer = false;
    for (int j = 0; j < columns; ++j) {
      if (!problem.columns[j].integer) continue;
      // The kinds are set after the simplex run, whose optimal basis the integer search starts
      // from.
      glp_set_col_kind(lp, j + 1, GLP_IV);
      integer = true;
    }
    // A whole-number solution carries its objective and values but no duals or ranges, even when
    // sensitivity was asked for.
    if (integer) return SolveInteger(lp, columns);

    result.objective = glp_get_obj_val(lp);
    for (int j = 1; j <= columns; ++j) {
      result.values.push_back(glp_get_col_prim(lp, j));
      result.columnDuals.push_back(glp_get_col_dual(lp, j));
    }
    for (int i = 1; i <= glp_get_num_rows(lp); ++i)
      result.rowDuals.push_back(glp_get_row_dual(lp, i));
    if (withSensitivity) result.sensitivity = Analyse(lp);
    return result;
  }

 private:
  // Branch and bound from the optimal basis of the relaxation. A search cut
  // short by its time limit still answers with the best whole values found.
  static LpResult SolveInteger(glp_prob* lp, int columns) {
    LpResult result;
    glp_iocp parameters;
    glp_init_iocp(&parameters);
    parameters.msg_lev = GLP_MSG_OFF;
    // Without the presolver glp_intopt requires an optimal basis of the relaxation, so the simplex
    // run must come first.
    parameters.presolve = GLP_OFF;
    // In milliseconds, so one second.
    parameters.tm_lim = 1000;
    parameters.mip_gap = 1e-6;
    const int code = glp_intopt(lp, &parameters);
    const int status = glp_mip_status(lp);
    // The status is judged before the return code, because a search stopped by the time limit
    // returns a nonzero code and may still hold a feasible solution.
    if (status == GLP_OPT || status == GLP_FEAS) {
      result.status = LpStatus::Optimal;
    } else if (status == GLP_NOFEAS) {
      result.status = LpStatus::Infeasible;
    } else {
      // Prefers the reason the search stopped; the status stands in when the search itself
      // reported none.
      result.code = code != 0 ? code : status;
      return result;
    }
    result.objective = glp_mip_obj_val(lp);
    for (int j = 1; j <= columns; ++j) result.values.push_back(glp_mip_col_val(lp, j));
    return result;
  }
};

}  // namespace

std::unique_ptr<LpSolver> MakeGlpkSolver() { return std::make_unique<GlpkSolver>(); }
