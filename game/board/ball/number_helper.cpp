/*
 * Lays the drop weights end to end as ranges, once, and draws a ball's grade from them.
 * RanBallGrade asks WeightBound how far up the table the draw may reach, takes a random number
 * below that bound and lets GradeOfDraw find the range that holds it. The colour methods map a
 * grade to an outline string and parse it, and GetExpOfTwo shares no state with the rest.
 */
#include "game/board/ball/number_helper.hpp"

#include <cstdlib>
#include <utility>

#include "engine/core/engine.hpp"
#include "engine/core/random.hpp"

namespace game {

namespace {

// Configured drop weights by grade, in grade order; grade 6 has none, so it never drops.
constexpr std::pair<int, int> kWeights[] = {{1, 10}, {2, 5}, {3, 4}, {4, 3}, {5, 2}, {6, 0}};

// The ranges are half-open and leave no gaps: grade 1 gets [0, 10), grade 2 [10, 15), grade 3 [15,
// 19), up to 24. Grade 6 gets the empty range [24, 24), but its MaxWeight still serves WeightBound
// as a limit.
std::vector<NumberHelper::Node> buildNodes() {
  std::vector<NumberHelper::Node> nodes;
  int sum = 0;
  for (auto [grade, weight] : kWeights) {
    nodes.push_back({grade, sum + weight, sum});
    sum += weight;
  }
  return nodes;
}

}  // namespace

const std::vector<NumberHelper::Node>& NumberHelper::Nodes() {
  static const std::vector<Node> nodes = buildNodes();
  return nodes;
}

const std::vector<std::string>& NumberHelper::OutlineColors() {
  static const std::vector<std::string> colors{"#39eeff", "#1fda4f", "#1ae8e2", "#3b5fea", "#e224bd", "#a040d3",
                                               "#e52250", "#f26624", "#ffffff", "#ffd24c", "#ffd24c"};
  return colors;
}

int NumberHelper::WeightBound(int maxGrade) {
  auto maxWeightOf = [](int grade) {
    for (auto& n : Nodes())
      if (n.Grade == grade) return n.MaxWeight;
    return 0;
  };
  // Below 8 the bound is 19, so grades 1 to 3 can drop. A biggest grade of 8 gives 22 and lets
  // grade 4 in; 9 gives 24 and lets grade 5 in.
  if (maxGrade < 8) return maxWeightOf(3);
  // The "2048" ball weighs like a 1024: the top of the table is grade 6.
  return maxWeightOf(maxGrade == 11 ? 6 : maxGrade - 4);
}

int NumberHelper::GradeOfDraw(int r) {
  for (auto& n : Nodes())
    if (n.MinWeight <= r && r < n.MaxWeight) return n.Grade;
  return 1;
}

int NumberHelper::RanBallGrade(int maxGrade, eng::Random& random) {
  return GradeOfDraw(random.range(0, WeightBound(maxGrade)));
}

int NumberHelper::RanBallGrade(int maxGrade) { return RanBallGrade(maxGrade, eng::Engine::get().random()); }

bool NumberHelper::ParseHtmlColor(const std::string& text, eng::Color& out) {
  if (text.size() != 7 && text.size() != 9) return false;
  if (text[0] != '#') return false;
  auto hex = [&](std::size_t i, int& v) {
    char buf[3] = {text[i], text[i + 1], 0};
    char* end = nullptr;
    long x = std::strtol(buf, &end, 16);
    // Both characters must be consumed, so "1g" fails instead of reading as 1.
    if (end != buf + 2) return false;
    v = static_cast<int>(x);
    return true;
  };
  int r, g, b, a = 255;
  if (!hex(1, r) || !hex(3, g) || !hex(5, b)) return false;
  if (text.size() == 9 && !hex(7, a)) return false;
  // The output is written only after the whole text has parsed; GetColorByGrade relies on this to
  // keep its white default.
  out = eng::Color::rgba8(static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(b),
                          static_cast<std::uint8_t>(a));
  return true;
}

eng::Color NumberHelper::GetColorByGrade(int grade) {
  const auto& colors = OutlineColors();
  eng::Color c = eng::Color::white();
  if (grade >= 1 && grade <= static_cast<int>(colors.size())) ParseHtmlColor(colors[static_cast<std::size_t>(grade - 1)], c);
  return c;
}

int NumberHelper::GetExpOfTwo(int number, bool roundDown) {
  int c = 1;
  // Wider than int, so doubling past 2^30 for a large number does not overflow.
  long long p = 2;
  while (p < number) {
    p *= 2;
    ++c;
  }
  // For 5 the loop stops at p = 8 with c = 3, and rounding down gives 2. For 1 it stops at once,
  // and rounding down gives 0.
  if (roundDown && p > number) --c;
  return c;
}

}  // namespace game
