// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

// The one process-wide store that every window and calculation reads and
// writes. Tables are fixed-size and 1-based; index 0 of the feed table and of
// the ration is kept for the 1-based indexing and is never read or written.

inline constexpr int kFeedCount = 300;      // library feeds, codes 1..300
inline constexpr int kSlotCount = 20;       // ration slots 1..20
inline constexpr int kSlotsPerGrid = 10;    // slots 1..10 left grid, 11..20 right
inline constexpr int kComponentCount = 12;  // DM CP DCP TDN DE ME Ca P CF ADF NDF Price
inline constexpr int kNutrientCount = 8;    // balance nutrients = components 1..8

enum Component : int { kDM = 1, kCP, kDCP, kTDN, kDE, kME, kCa, kP, kCF, kADF, kNDF, kPrice };

struct CowState {
  double BW = 0;
  double San = 0;
  double Milk = 0;
  double Fat = 0;
  float DG = 0;
  std::int16_t Nin = 0;  // late pregnancy: kept as stored, read by Pregnant()

  // Every reader of the flag (the requirements, the check boxes, the
  // reports and exports) asks here: any value other than 0 means pregnant.
  bool Pregnant() const { return Nin != 0; }
};

// The pregnancy flag from a stored number: rounded half to even; a value no
// 16-bit integer can hold reads as 0.
std::int16_t NinFromNumber(double stored);

// A library feed value is a single-precision number or blank (free record).
using FeedValue = std::optional<float>;

struct FeedRecord {
  QString Name;
  // Values[1..12] in component order; Values[0] is unused.
  std::array<FeedValue, kComponentCount + 1> Values{};

  bool IsFree() const;
  void Clear();
};

struct RationSlot {
  QString Name;
  std::array<float, kComponentCount + 1> Values{};  // [1..12]
  float Amount = 0;                                 // kg per day as fed

  bool IsOccupied() const { return Values[kDM] > 0; }
  void Clear();
};

struct PriceRow {
  float PackSize = 0;   // kg in one package
  float PackPrice = 0;  // yen for one package
};

// Yen per kg as fed: package price ÷ package size, 0 without a package size.
// The daily cost and least-cost design price the ration with it.
double PricePerKg(const PriceRow& row);
// The same rounded to 0.1 yen, halves to even: the ration's price component,
// as the price table shows it and a plan keeps it. It only shows the price;
// costs are computed from the exact one, so a rounded price never moves them.
float RoundedPricePerKg(const PriceRow& row);

// The daily requirement of the eight balance nutrients, [1..8].
using RequirementSet = std::array<double, kNutrientCount + 1>;

// The indicators of the whole ration, by their place in RationIndicators.
namespace Indicator {
enum : int {
  DailyCost,  // yen per day
  Nr,         // nutritive ratio
  DmPerBw,    // DM in % of body weight
  LdmPerDm,   // % of the DM from the left grid
  CpPerDm,    // % of DM
  DcpPerDm,   // % of DM
  TdnPerDm,   // % of DM
  DePerDm,    // Mcal per kg DM
  MePerDm,    // Mcal per kg DM
  CaPerDm,    // % of DM
  PPerDm,     // % of DM
  CfPerDm,    // % of DM
  AdfPerDm,   // % of DM
  NdfPerDm,   // % of DM
  Count
};
// The content in DM of balance nutrient n (kCP..kP), kept in nutrient order.
constexpr int ContentInDm(int n) { return CpPerDm + (n - kCP); }
}  // namespace Indicator

// The parts of the ration that SideIndicators holds indicators for.
namespace Side {
enum : int { Left = 1, Right, Whole, Count };
}
// The indicators of each side, by their place in SideIndicators[side].
namespace SideIndicator {
enum : int { Nr = 1, DmPerBw, TdnPerBw, DcpPerW, Count };
}

struct SupplyTotals {
  std::array<double, kNutrientCount + 1> Supplied{};
  std::array<double, kNutrientCount + 1> Sufficiency{};
  std::array<double, Indicator::Count> RationIndicators{};
  std::array<std::array<double, SideIndicator::Count>, Side::Count> SideIndicators{};
  // [0] total fresh amount, [1..12] composition of 1 kg of the ration.
  std::array<double, kComponentCount + 1> MixComposition{};

  double& DailyCost() { return RationIndicators[Indicator::DailyCost]; }
  double DailyCost() const { return RationIndicators[Indicator::DailyCost]; }
};

// A lower and an upper limit; either may be absent (no limit on that side).
struct Limits {
  std::optional<double> Low;
  std::optional<double> High;
  bool operator==(const Limits&) const = default;
};

// The ratios that least-cost design can keep within limits.
namespace DesignRatio {
enum : int {
  CfPerDm,   // % of DM
  AdfPerDm,  // % of DM
  NdfPerDm,  // % of DM
  Nr,        // nutritive ratio
  LdmPerDm,  // % of the DM from the left grid (the basal feeds)
  CaPerP,    // calcium to phosphorus
  Count
};
}

// What least-cost design keeps: each balance nutrient [1..8] in % of the
// requirement, and the fibre ratios in % of DM and NR as a plain number.
struct LeastCostBounds {
  std::array<Limits, kNutrientCount + 1> Nutrients{};
  std::array<Limits, DesignRatio::Count> Ratios{};
  bool operator==(const LeastCostBounds&) const = default;
};

// DM at most 100 %; CP, DCP, TDN, Ca and P at least 100 %, TDN at most 110 %;
// ADF/DM at least 19 %, NDF/DM at least 30 %; the rest without limits.
LeastCostBounds DefaultLeastCostBounds();

// The mixing sheet's inputs, kept in the settings file's section [Mixing].
struct MixingInputs {
  int HeadCount = 1;               // cows in the group, 1..2000
  std::optional<double> Capacity;  // the mixer's kg as fed; none: one batch
  double LossPercent = 0;          // refusals and shrink, 0..30 %
  bool operator==(const MixingInputs&) const = default;
};

// The mixing sheet's choices, kept for the run: the loading order and the
// DM measured today of a slot's feed (with the name of the feed it was
// measured for: another feed in the slot goes by its own DM again).
struct MixingRun {
  std::vector<int> Order;  // slots
  std::array<std::optional<double>, kSlotCount + 1> TodayDm{};
  std::array<QString, kSlotCount + 1> TodayDmFeed{};
};

// The print setup: the printer chosen (empty: the system's default), the
// paper by its name, the orientation and the margin on every side in mm.
struct PrinterSettings {
  // The widest margin the print setup takes, in mm.
  static constexpr int kMaxMarginMm = 50;

  QString Name;
  QString Paper = QStringLiteral("A4");
  bool Landscape = false;
  double MarginMm = 10;
};

// How an occupied slot may change in a least-cost design, kept by feed name.
struct SlotLimits {
  double Min = 0;             // kg as fed
  std::optional<double> Max;  // kg as fed; none = no limit
  bool Locked = false;        // the slot keeps its current amount
  bool operator==(const SlotLimits&) const = default;
};

struct AppSettings {
  QString SettingsPath;
  QString UserName;
  QString FoodFile;
  QString SekkeiFile;
  CowState DefaultCow;
  std::int16_t FoodFileSave = 0;  // 1 = do not save the feed file at exit
  std::int16_t ClipOption = 0;    // 1 = clip with the amounts on top
  // Window positions in twips.
  float Mt = 0, Ml = 0;  // main window
  float Gt = 0, Gl = 0;  // graph window
  float Kt = 0, Kl = 0;  // supplementary table window
  float Ct = 0, Cl = 0;  // clip window
  LeastCostBounds LeastCost = DefaultLeastCostBounds();
  // In sections of their own: the mixing sheet's inputs and window, the
  // milk price (yen per kg; none until entered) and the economics window.
  MixingInputs Mixing;
  float MixingTop = 0, MixingLeft = 0;
  std::optional<double> MilkPrice;
  float EconomicsTop = 0, EconomicsLeft = 0;
  PrinterSettings Printer;
  std::map<QString, SlotLimits> LeastCostFeeds;  // by feed name, trailing blanks cut
};

// The date and customer that head a report, as typed in the print dialog.
struct PrintHeaderText {
  QString Year;
  QString Month;
  QString Day;
  QString Name;
};

// Columns of the balance table that the result views walk by row and column.
enum BalanceColumn : int { kRequired = 1, kSupplied = 2, kSufficiency = 3 };

struct Store {
  AppSettings Settings;
  QString CurrentUserName;
  QString CurrentFoodFile;
  QString CurrentSekkeiFile;

  CowState CurrentCow;
  std::array<FeedRecord, kFeedCount + 1> FeedTable{};
  std::array<RationSlot, kSlotCount + 1> Ration{};
  std::array<PriceRow, kSlotCount + 1> PriceTable{};

  RequirementSet Required{};
  SupplyTotals Supply;

  std::int16_t FoodFileChanged = 0;
  std::int16_t RationChanged = 0;
  // Set when the last load of CurrentFoodFile failed: the library in memory is
  // not that file's content, so no save replaces it without the user's word.
  bool FeedFileUnread = false;
  // The feed file is kept as a backup before it is first overwritten after an import.
  bool FeedFileBackupDue = false;
  // The library as it was before the last CSV import, for taking it back
  // until the library is next saved or loaded.
  struct LibraryState {
    std::array<FeedRecord, kFeedCount + 1> FeedTable{};
    std::int16_t FoodFileChanged = 0;
    bool FeedFileBackupDue = false;
  };
  std::optional<LibraryState> LibraryBeforeImport;
  std::int16_t NrMode = 0;
  // List positions remembered between openings of the feed selection dialog,
  // the ration operation window and the ration plan dialog.
  std::int16_t FoodSelectIndex = 0;
  std::int16_t KyuyoTopIndex = 0;
  std::int16_t SekkeiTopIndex = 0;

  // The header of the reports' page, kept for the next print of the run.
  PrintHeaderText PrintHeader;
  MixingRun Mixing;

  // Nutrient n (1..8), column c (kRequired, kSupplied, kSufficiency).
  double Balance(int n, int c) const;
};

Store& store();
void ResetStore();
