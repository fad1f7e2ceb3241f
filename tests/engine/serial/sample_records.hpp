/*
 * Declares records whose static serialFields functions list name and member-pointer pairs, which
 * the writer and reader use to map a record to a JSON object. The list order is the order of the
 * members in the output, and a member left out of the list is not written or read. Derived records
 * append BaseRecord's list at the end, so UUID comes last. Constructor values matter: they remain
 * when a text lacks the member.
 */
#pragma once
// Records that exercise every member kind of the record form; shared by the reader and writer
// tests and the reader's fuzz target.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/serial/fields.hpp"
#include "engine/serial/ordered_map.hpp"

namespace serial_test {

using eng::serial::field;
using eng::serial::fields;
using eng::serial::OrderedMap;

struct BaseRecord {
  std::string UUID;
  static constexpr auto serialFields() { return fields(field("UUID", &BaseRecord::UUID)); }
};

struct FloatRecord : BaseRecord {
  float One = 1.0f;
  float Tenth = 0.1f;
  // 2^24 has eight digits, one more than the float text keeps, so it comes back as 16777220.
  float Big = 16777216.0f;
  float Tiny = 1e-5f;
  float Negative = -2.5f;
  double Third = 1.0 / 3.0;
  std::int32_t Count = 30;
  // 2^53 + 1, which a double cannot hold, so the value changes if the integer ever passes through
  // one.
  std::int64_t Large = 9007199254740993;
  static constexpr auto serialFields() {
    return fields(field("One", &FloatRecord::One), field("Tenth", &FloatRecord::Tenth), field("Big", &FloatRecord::Big),
                  field("Tiny", &FloatRecord::Tiny), field("Negative", &FloatRecord::Negative),
                  field("Third", &FloatRecord::Third), field("Count", &FloatRecord::Count),
                  field("Large", &FloatRecord::Large), BaseRecord::serialFields());
  }
};

struct DictionaryRecord : BaseRecord {
  // Text keys make this a JSON object; the integer-keyed maps below become arrays of Key and Value
  // pairs.
  OrderedMap<std::string, std::int32_t> History;
  OrderedMap<std::int32_t, float> Progress;
  std::map<std::int32_t, std::string> Names;
  static constexpr auto serialFields() {
    return fields(field("History", &DictionaryRecord::History), field("Progress", &DictionaryRecord::Progress),
                  field("Names", &DictionaryRecord::Names), BaseRecord::serialFields());
  }
};

// Held through shared_ptr by the records below, so one Draw can be reached from several members
// and then gets an id.
struct Draw {
  std::int64_t Ticks = 0;
  std::vector<std::int32_t> NormalBalls;
  std::int32_t ColorBall = 0;
  static constexpr auto serialFields() {
    return fields(field("Ticks", &Draw::Ticks), field("NormalBalls", &Draw::NormalBalls), field("ColorBall", &Draw::ColorBall));
  }
};

struct SharedRecord : BaseRecord {
  std::vector<std::shared_ptr<Draw>> Draws;
  std::shared_ptr<Draw> Current;
  std::shared_ptr<Draw> Spare;
  static constexpr auto serialFields() {
    return fields(field("Draws", &SharedRecord::Draws), field("Current", &SharedRecord::Current),
                  field("Spare", &SharedRecord::Spare), BaseRecord::serialFields());
  }
};

struct Group {
  std::int32_t Index = 0;
  // The length is part of the type: a text with four items is refused rather than padded with -1.
  std::array<std::int32_t, 5> NormalBalls{-1, -1, -1, -1, -1};
  std::int32_t ColorBall = -1;
  std::int32_t Multi = 1;
  static constexpr auto serialFields() {
    return fields(field("Index", &Group::Index), field("NormalBalls", &Group::NormalBalls), field("ColorBall", &Group::ColorBall),
                  field("Multi", &Group::Multi));
  }
};

struct Order {
  std::optional<std::string> ItemName;
  std::int64_t Deadline = 0;
  float Amount = 0;
  static constexpr auto serialFields() {
    return fields(field("ItemName", &Order::ItemName), field("Deadline", &Order::Deadline), field("Amount", &Order::Amount));
  }
};

// Every member kind at once, with nested lists.
struct SampleRecord : BaseRecord {
  std::int32_t Level = 1;
  std::int64_t Destroyed = 0;
  // Takes 0 to 255; the sample's 200 would not fit a signed byte.
  std::uint8_t Small = 0;
  bool FirstGame = true;
  float Reward = 0;
  double Ratio = 0;
  std::optional<std::string> Email;
  std::string Name = "player";
  std::vector<Group> Groups;
  std::vector<std::vector<std::int32_t>> Rows;
  std::vector<std::shared_ptr<Draw>> Draws;
  std::shared_ptr<Draw> Current;
  OrderedMap<std::string, std::shared_ptr<Order>> Orders;
  OrderedMap<std::int32_t, float> Progress;
  std::vector<std::int32_t> Gained;
  // vector<bool> hands out proxies instead of bool references, so code that binds elements by
  // reference needs a separate path for it.
  std::vector<bool> Flags;
  // Held by value, so a $ref here is refused, unlike in Current.
  std::optional<Group> Extra;
  static constexpr auto serialFields() {
    return fields(field("Level", &SampleRecord::Level), field("Destroyed", &SampleRecord::Destroyed),
                  field("Small", &SampleRecord::Small), field("FirstGame", &SampleRecord::FirstGame),
                  field("Reward", &SampleRecord::Reward), field("Ratio", &SampleRecord::Ratio),
                  field("Email", &SampleRecord::Email), field("Name", &SampleRecord::Name), field("Groups", &SampleRecord::Groups),
                  field("Rows", &SampleRecord::Rows), field("Draws", &SampleRecord::Draws), field("Current", &SampleRecord::Current),
                  field("Orders", &SampleRecord::Orders), field("Progress", &SampleRecord::Progress),
                  field("Gained", &SampleRecord::Gained), field("Flags", &SampleRecord::Flags), field("Extra", &SampleRecord::Extra),
                  BaseRecord::serialFields());
  }
};

}  // namespace serial_test
