#pragma once
#include <string>
#include <vector>

#include "engine/core/math.hpp"

namespace eng {
class Random;
}

namespace game {

// The drop weights by grade, the outline colours and the power-of-two rule of the board.
class NumberHelper {
 public:
  // One cumulative weight range: a draw r with MinWeight <= r < MaxWeight picks Grade.
  struct Node {
    int Grade = 0;
    int MaxWeight = 0;
    int MinWeight = 0;
  };

  // The grade of a dropped normal ball, given the biggest grade on the board.
  static int RanBallGrade(int maxGrade);
  static int RanBallGrade(int maxGrade, eng::Random& random);
  // The exclusive upper bound of the weight draw for that biggest grade.
  static int WeightBound(int maxGrade);
  // The grade whose range holds the draw r; 1 when none does.
  static int GradeOfDraw(int r);
  static eng::Color GetColorByGrade(int grade);
  // The smallest c >= 1 with 2^c >= number; minus 1 when roundDown and 2^c > number.
  static int GetExpOfTwo(int number, bool roundDown);

  static const std::vector<Node>& Nodes();
  static const std::vector<std::string>& OutlineColors();
  // Parses "#rrggbb" or "#rrggbbaa"; false on anything else.
  static bool ParseHtmlColor(const std::string& text, eng::Color& out);
};

}  // namespace game
