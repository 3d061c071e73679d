#pragma once
// The food on a food list's current row answering as an analysis: 100 g of
// it computed once through the database control, and its values on the
// bases the hosts ask for. Shared by the food lists, which keep the
// composition until the choice may have changed.

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

class Composition;
class DBCC;

namespace ChosenFood {

// The derivation code of a value that is missing.
constexpr int32_t kDerivationMissing = 4;

// 100 g of the food with the key; every nutrient unknown when the key is
// empty (no current row) or no database control is given.
std::shared_ptr<Composition> Load(DBCC* dbcc, const QString& key);
// The value on a basis (letter case ignored): "Per100g" and "PerDay" per
// 100 g, "Per100ML", "PerServe", "Total", "1MJ" per megajoule of the
// database's energy nutrient (-32 without one or without a database), any
// other basis 0. "EERM" gives no value: each list answers it its own way.
std::optional<double> Value(const Composition& food, DBCC* dbcc, int32_t nutid, const QString& basis);
// The food has a density, or a serve weight.
bool IsLiquid(const Composition& food);
bool IsServes(const Composition& food);

}  // namespace ChosenFood
