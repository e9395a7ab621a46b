// SPDX-License-Identifier: GPL-3.0-or-later
#include <glpk.h>

#include <memory>

#include "optimiser/LpSolver.h"

namespace {

// GLPK's bound type for a lower and an upper limit, either absent.
int BoundType(bool hasLow, bool hasHigh, double low, double high) {
  if (hasLow && hasHigh) return low == high ? GLP_FX : GLP_DB;
  if (hasLow) return GLP_LO;
  if (hasHigh) return GLP_UP;
  return GLP_FR;
}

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

class GlpkSolver : public LpSolver {
 public:
  LpResult Solve(const LpProblem& problem) const override {
    glp_term_out(GLP_OFF);
    const int columns = static_cast<int>(problem.columns.size());
    const int rows = static_cast<int>(problem.rows.size());
    LpResult result;
    if (columns == 0) return result;

    GlpkProblem holder;
    glp_prob* lp = holder.get();
    glp_set_obj_dir(lp, GLP_MIN);
    glp_add_cols(lp, columns);
    for (int j = 0; j < columns; ++j) {
      const LpColumn& c = problem.columns[j];
      const double high = c.high.value_or(0);
      glp_set_col_bnds(lp, j + 1, BoundType(true, c.high.has_value(), c.low, high), c.low, high);
      glp_set_obj_coef(lp, j + 1, c.cost);
    }
    // GLPK's arrays are 1-based: element 0 is never read.
    std::vector<int> ia{0}, ja{0};
    std::vector<double> ar{0};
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
    glp_load_matrix(lp, static_cast<int>(ar.size()) - 1, ia.data(), ja.data(), ar.data());

    glp_smcp parameters;
    glp_init_smcp(&parameters);
    parameters.msg_lev = GLP_MSG_OFF;
    parameters.presolve = GLP_OFF;
    glp_scale_prob(lp, GLP_SF_AUTO);
    if (glp_simplex(lp, &parameters) != 0 || glp_get_status(lp) != GLP_OPT) return result;

    result.optimal = true;
    result.objective = glp_get_obj_val(lp);
    for (int j = 1; j <= columns; ++j) {
      result.values.push_back(glp_get_col_prim(lp, j));
      result.columnDuals.push_back(glp_get_col_dual(lp, j));
    }
    for (int i = 1; i <= rows; ++i) result.rowDuals.push_back(glp_get_row_dual(lp, i));
    return result;
  }
};

}  // namespace

std::unique_ptr<LpSolver> MakeGlpkSolver() { return std::make_unique<GlpkSolver>(); }
