#pragma once
#include <numeric>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/core/random.hpp"

namespace game {

struct Vector2Int {
  int x = 0;
  int y = 0;
  bool operator==(const Vector2Int&) const = default;
};

// A grid of Row x Col items, row after row. A coordinate's x is its row and y its column.
template <class T>
class ArrayTD {
 public:
  ArrayTD(int row, int col) : _row(row < 0 ? 0 : row), _col(col < 0 ? 0 : col), _items(static_cast<std::size_t>(_row) * _col) {}

  int Row() const { return _row; }
  int Col() const { return _col; }
  int Count() const { return _row * _col; }

  T& operator()(int row, int col) { return _items.at(static_cast<std::size_t>(Index(row, col))); }
  const T& operator()(int row, int col) const { return _items.at(static_cast<std::size_t>(Index(row, col))); }
  T& operator[](Vector2Int c) { return (*this)(c.x, c.y); }
  const T& operator[](Vector2Int c) const { return (*this)(c.x, c.y); }
  void Set(int row, int col, T value) { (*this)(row, col) = std::move(value); }

  // True when the coordinate is inside and its item is not none (T's default).
  bool TryGetValue(int row, int col, T& out) const {
    if (IsCoordError(row, col)) return false;
    out = (*this)(row, col);
    return !(out == T{});
  }

  int Index(int row, int col) const { return col + row * _col; }
  Vector2Int IndexToCoord(int id) const { return _col == 0 ? Vector2Int{} : Vector2Int{id / _col, id % _col}; }
  const T& GetValueByIndex(int id) const { return _items.at(static_cast<std::size_t>(id)); }
  bool IsCoordError(int row, int col) const { return row < 0 || row >= _row || col < 0 || col >= _col; }
  bool IsCoordError(Vector2Int c) const { return IsCoordError(c.x, c.y); }

  auto begin() { return _items.begin(); }
  auto end() { return _items.end(); }
  auto begin() const { return _items.begin(); }
  auto end() const { return _items.end(); }

  // `count` different coordinates in random order; more than Count throws
  // std::invalid_argument ("rancount 超过了 最大数量").
  std::vector<Vector2Int> RanDiffCoords(int count, eng::Random& random) const {
    if (count > Count()) throw std::invalid_argument("rancount 超过了 最大数量");
    std::vector<int> ids(static_cast<std::size_t>(Count()));
    std::iota(ids.begin(), ids.end(), 0);
    std::vector<Vector2Int> out;
    // A partial shuffle: each draw takes one of the indices not taken yet.
    for (int i = 0; i < count; ++i) {
      const int j = random.range(i, Count());
      std::swap(ids[static_cast<std::size_t>(i)], ids[static_cast<std::size_t>(j)]);
      out.push_back(IndexToCoord(ids[static_cast<std::size_t>(i)]));
    }
    return out;
  }

 private:
  int _row;
  int _col;
  std::vector<T> _items;
};

}  // namespace game
