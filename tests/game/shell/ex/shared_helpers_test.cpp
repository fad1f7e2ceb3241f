/*
 * Checks the shell's shared helpers against exact results: list operations, money and big-number
 * texts, the store rating request, editor logging and work on scene objects. Most need no set-up,
 * but the localised money text takes its sign from a fw::Localization bound in the core's
 * container, and behaviours can draw services from that same container. The rating test replaces
 * the platform's store for the whole process and has to clear it again. The scene tests build
 * their objects on the engine of OnObjects.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/clock.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/random.hpp"
#include "engine/native/store_review.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/raw_image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "framework/assets/asset_loader.hpp"
#include "framework/core/behaviour_host.hpp"
#include "framework/core/core.hpp"
#include "framework/i18n/localization.hpp"
#include "game/shell/ex/collection_ex.hpp"
#include "game/shell/ex/cs_ex.hpp"
#include "game/shell/ex/game_ex.hpp"
#include "game/shell/ex/log_hooks.hpp"
#include "game/shell/ex/native_call.hpp"
#include "game/shell/ex/x_component_exctends.hpp"
#include "game/shell/spare/format_float.hpp"
#include "tests/support/log_capture.hpp"

namespace {

using namespace game;

TEST(CollectionEx, UnionAndIntersectionKeepTheirInputsOrder) {
  const std::vector<int> a{3, 1, 2}, b{2, 5, 3, 4};
  EXPECT_EQ(CollectionEx::CloneFull(a), a);
  // CombinList keeps the first list whole and appends what it lacks from the second: 3, 1, 2, then
  // 5 and 4, while 2 and 3 are skipped as already present.
  EXPECT_EQ(CollectionEx::CombinList(a, b), (std::vector<int>{3, 1, 2, 5, 4}));
  EXPECT_EQ(CollectionEx::Cross(a, b), (std::vector<int>{2, 3})) << "in the second list's order";
  EXPECT_TRUE(CollectionEx::Cross(a, std::vector<int>{}).empty());
}

TEST(CollectionEx, UpsetListIsAPermutationDrawnFromTheRandomSource) {
  const std::vector<int> items{1, 2, 3, 4, 5, 6, 7, 8};
  // Two sources with one seed, because each shuffle draws from its source and moves it on; a
  // second shuffle from r1 would start from another state.
  eng::Random r1(5), r2(5);
  auto once = CollectionEx::UpsetList(items, r1);
  EXPECT_EQ(once, CollectionEx::UpsetList(items, r2)) << "the same seed, the same order";
  EXPECT_TRUE(std::is_permutation(once.begin(), once.end(), items.begin()));
  // True for this seed and list. A shuffle may also return its input order, so another seed or a
  // shorter list could fail here.
  EXPECT_NE(once, items);
  EXPECT_TRUE(CollectionEx::UpsetList(std::vector<int>{}, r1).empty());
}

TEST(CsEx, MoneyTextsWithThePlainOrTheLocalisedSign) {
  // Mirrors the value within its range: 30 from the left end of 0 to 100 is 70 from the other.
  EXPECT_EQ(CsEx::ToRTL(30, 0, 100), 70);
  EXPECT_EQ(plain::CsEx::FormatCash(1234.5, true), "$1,234.50");
  EXPECT_EQ(plain::CsEx::FormatCashInt(12.99, true), "$12");
  // The fraction is cut off towards zero, not rounded: 12.99 gives 12 and -12.99 gives -12, where
  // rounding down would give -13.
  EXPECT_EQ(plain::CsEx::FormatCashInt(-12.99, false), "-12");
  EXPECT_EQ(CsEx::FormatCash(3, true), "$3.00") << "no localisation: the plain sign";

  fw::AssetLoader loader;
  fw::Core core;
  fw::Localization loc(loader, core.events());
  // From here on CsEx finds the localisation through the core and reads its sign from the text "$"
  // in "common". Before this line it fell back to the plain sign; plain::CsEx keeps that sign even
  // with a localisation bound.
  core.container().bindInstance<fw::Localization>(loc);
  loc.setText("common", "$", "US$");
  EXPECT_EQ(CsEx::FormatCash(1234.5, true), "US$1,234.50");
  EXPECT_EQ(CsEx::FormatCashInt(7.8, true), "US$7");
  EXPECT_EQ(CsEx::FormatCash(1234.5, false), "1,234.50");
  EXPECT_EQ(plain::CsEx::FormatCash(1, true), "$1.00");
}

TEST(GameExTexts, MoneyTextsOfValuesNoBalanceHoldsStayWellFormed) {
  // Beyond 64 bits of cents (or not a number): the largest text that fits, never an overflow.
  EXPECT_EQ(GameEx::FormatCash(1e30, true).substr(0, 12), "$184,467,440");
  EXPECT_EQ(GameEx::FormatCash(std::numeric_limits<double>::quiet_NaN(), false), "0.00");
  EXPECT_EQ(GameEx::FormatCash(-std::numeric_limits<double>::infinity(), false).substr(0, 4), "-184");
  // This text starts with the digits of 2^64 itself, 18,446,744,073,709,551,616. FormatCash above
  // stops at that many cents, a hundredth of it in dollars, and so starts with 184,467,440.
  EXPECT_EQ(GameEx::FormatNormalCash(std::numeric_limits<float>::max()).substr(0, 6), "18,446");
  // The whole-number text has a lower limit, 2^63 - 1, the largest signed 64-bit integer.
  EXPECT_EQ(plain::CsEx::FormatCashInt(1e300, false), "9223372036854775807");
}

TEST(FormatNum, BigNumberTextsWithLetters) {
  struct Case {
    double value;
    const char* text;
  };
  // The suffix changes with each factor of 1000: K, M, B, T, then letter pairs from "aa" at 1e15.
  // 1e93 lies (93 - 15) / 3 = 26 steps after "aa"; "aa" to "az" fill steps 0 to 25, so step 26 is
  // "ba". Zero is the one value here without decimals.
  const Case cases[] = {{0, "0"},           {999, "999.00"},      {1000, "1.00K"},     {1234567, "1.23M"},
                        {12.5, "12.50"},    {4.5e9, "4.50B"},     {7.25e12, "7.25T"},  {1e15, "1.00aa"},
                        {3e16, "30.00aa"},  {1e18, "1.00ab"},     {1e93, "1.00ba"},    {-1234567, "-1.23M"}};
  for (const auto& c : cases) EXPECT_EQ(GameEx::FormatNum(c.value), c.text) << c.value;
  EXPECT_EQ(GameEx::FormatNum(1234567.0f), "1.23M");
}

TEST(FormatFloat, OtherFormatsArithmeticAndScaleLimits) {
  // This format goes by powers of 10,000: 12345 / 10^4 and 123456789 / 10^8 both begin 1.23, with
  // the sign for 10^4 or 10^8 behind.
  EXPECT_EQ(FormatFloat(12345).ToString(BigFloatFormat::ChineseAndLetters), "1.23万");
  EXPECT_EQ(FormatFloat(123456789).ToString(BigFloatFormat::ChineseAndLetters), "1.23亿");
  EXPECT_EQ(FormatFloat(0).ToString(BigFloatFormat::ChineseAndLetters), "0");
  // Three styles by size: 1234 gets separators and decimals, 123456 is plain digits, and 12345678
  // becomes a mantissa with its power of ten.
  EXPECT_EQ(FormatFloat(1234).ToString(BigFloatFormat::Scientific), "1,234.00");
  EXPECT_EQ(FormatFloat(123456).ToString(BigFloatFormat::Scientific), "123456");
  EXPECT_EQ(FormatFloat(12345678).ToString(BigFloatFormat::Scientific), "1.23e7");

  const FormatFloat n(1234567);
  // The value is held as a mantissa and a power of ten in steps of three: 1234567 is 1.234567
  // times 10^6.
  EXPECT_DOUBLE_EQ(n.Num(), 1.234567);
  EXPECT_EQ(n.Scale(), 6);
  EXPECT_EQ((FormatFloat(1500) + FormatFloat(500)).ToString(), "2.00K");
  EXPECT_EQ((FormatFloat(2000) * FormatFloat(3000)).ToString(), "6.00M");
  EXPECT_EQ((FormatFloat(6e6) / FormatFloat(3000)).ToString(), "2.00K");
  EXPECT_TRUE(FormatFloat(2e6) > FormatFloat(3e5));
  // The second argument is the power of ten, so 1 with 3 equals 1000 and 0.5 with 1 equals 5.
  // Equality goes by value, not by how the number was given.
  EXPECT_TRUE(FormatFloat(1000) == FormatFloat(1, 3));
  EXPECT_TRUE(FormatFloat(0.5, 1).Equals(FormatFloat(5)));

  FormatFloat tiny(1);
  tiny.ChangeScale(20);
  EXPECT_EQ(tiny.Num(), 0) << "more than 14 powers up loses the mantissa";
  // ChangeScale takes the target scale, not a step: going from 10 to 5 is five powers down and is
  // refused. The message is compared whole, so its wording is part of the check.
  FormatFloat big(1, 10);
  try {
    big.ChangeScale(5);
    FAIL() << "five powers down";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "不允许的移位方向。");
  }
  // Infinity has no finite mantissa to scale, so the test asks that the call returns and leaves
  // the text open.
  EXPECT_NO_THROW(FormatFloat(std::numeric_limits<double>::infinity()).ToString());
}

TEST(NativeCall, CallRatingAsksTheStoreAndLogsItsAnswer) {
  auto store = std::make_shared<eng::native::RecordingStoreReview>();
  eng::native::setPlatformStoreReview(store);
  {
    // The capture ends with this scope, so the two expected lines belong to the refused request
    // alone.
    test_support::LogCapture log;
    EXPECT_FALSE(NativeCall::CallRating()) << "the desktop store takes no request";
    EXPECT_EQ(log.lines, (std::vector<std::string>{"info: CallRating", "info: CallRating:false"}));
  }
  store->accepts = true;
  EXPECT_TRUE(NativeCall::CallRating());
  // The refused request reached the store as well, so both calls count.
  EXPECT_EQ(store->requests, 2);
  // The store is global to the process; left in place, it would also answer later tests.
  eng::native::setPlatformStoreReview(nullptr);
}

TEST(LogHooks, EditorLinesWriteNothing) {
  test_support::LogCapture log;
  game::Log::LogEditor("a");
  game::Log::LogErrorEditor("b");
  LogUtil::EditorLog("c");
  LogUtil::EditorError("d");
  EXPECT_TRUE(log.lines.empty());
}

// ------------------------------------------------------------------ on scene objects

struct OnObjects : ::testing::Test {
  std::shared_ptr<eng::VirtualClock> clock = std::make_shared<eng::VirtualClock>();
  eng::Engine engine{eng::EngineConfig{clock, 3}};
};

TEST_F(OnObjects, SetIconSetsTheChildIconOrLogsItsAbsence) {
  auto* root = eng::ui::createObject(engine, "Cell", nullptr);
  auto* icon = eng::ui::createObject(engine, "icon", &root->transform());
  auto* img = icon->addComponent<eng::ui::Image>();
  eng::SpriteDef def;
  def.texture = eng::Texture::create(eng::Image(40, 20, {255, 255, 255, 255}));
  auto sprite = eng::Sprite::create(def);
  GameEx::SetIcon_Img(root->transform(), sprite);
  EXPECT_EQ(img->sprite(), sprite);
  // 40 by 20 is the sprite's own size. Not having it here shows that SetIcon_Img leaves the
  // rectangle alone, and the next call then sets it.
  EXPECT_NE(img->rectTransform().size(), (eng::Vec2{40, 20}));
  GameEx::SetIcon_ImgAndNativeSize(root->transform(), sprite);
  EXPECT_EQ(img->rectTransform().size(), (eng::Vec2{40, 20}));

  auto* rawRoot = eng::ui::createObject(engine, "Photo", nullptr);
  auto* raw = eng::ui::createObject(engine, "icon", &rawRoot->transform())->addComponent<eng::ui::RawImage>();
  GameEx::SetIcon_RImg(rawRoot->transform(), def.texture);
  EXPECT_EQ(raw->texture(), def.texture);

  test_support::LogCapture log;
  auto* bare = eng::ui::createObject(engine, "Bare", nullptr);
  GameEx::SetIcon_Img(bare->transform(), sprite);
  GameEx::SetIcon_RImg(root->transform(), def.texture);  // its icon is an image, not a raw image
  // A missing child and a child without the needed component give the same message, which names
  // the parent.
  EXPECT_EQ(log.lines, (std::vector<std::string>{"error: Bare 不存在名为 icon 的子物体",
                                                 "error: Cell 不存在名为 icon 的子物体"}));
}

struct Greeter {
  virtual ~Greeter() = default;
  virtual std::string hello() const { return "hello"; }
};

// Notes at awake whether the service had arrived. Looking at greeter after attaching could not
// tell if inject ran before awake or after it.
struct Greeted final : fw::Behaviour {
  using Inject = fw::Inject<Greeter>;
  Greeter* greeter = nullptr;
  std::string heardAtAwake;
  void inject(Greeter& g) { greeter = &g; }
  void awake() override { heardAtAwake = greeter ? greeter->hello() : "nobody"; }
};

// Needs no services; it serves as a class different from Greeted, to make GetOrAddBehaviour
// replace what the host has.
struct Other final : fw::Behaviour {};

TEST_F(OnObjects, BehavioursAttachedAtRunTimeGetTheCoresServicesWhenAsked) {
  fw::Core core;
  Greeter greeter;
  core.container().bindInstance<Greeter>(greeter);
  for (bool injectServices : {true, false}) {
    // A new host for each round, so the second round cannot find the behaviour or the service of
    // the first.
    auto* host = engine.createObject("Host")->addComponent<fw::BehaviourHost>();
    auto* b = XComponentExctends::AddBehaviour<Greeted>(*host, true, injectServices);
    EXPECT_EQ(host->behaviour(), b);
    EXPECT_EQ(b->heardAtAwake, injectServices ? "hello" : "nobody") << "services come before the awake";
  }
}

TEST_F(OnObjects, GetOrAddBehaviourKeepsABehaviourOfThatClass) {
  auto* host = engine.createObject("Host")->addComponent<fw::BehaviourHost>();
  auto* first = XComponentExctends::GetOrAddBehaviour<Greeted>(*host);
  EXPECT_EQ(XComponentExctends::GetOrAddBehaviour<Greeted>(*host), first);
  auto* other = XComponentExctends::GetOrAddBehaviour<Other>(*host);
  // A host carries one behaviour, so asking for another class displaces the first; a pointer such
  // as first should not be relied on afterwards.
  EXPECT_EQ(host->behaviour(), other) << "a behaviour of another class is replaced";
}

}  // namespace
