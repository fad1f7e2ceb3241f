/*
 * Helpers for the screens: number and money texts, sounds, the "title" and "icon" children of a
 * panel, show and hide tweens, and distinct random numbers. The money texts round to a whole
 * number first and are then built from integer digits, so no binary fraction reaches the text. The
 * tween helpers are tasks that finish with their tween.
 */
#include "game/shell/ex/game_ex.hpp"

#include <cmath>
#include <set>
#include <stdexcept>

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/tween/transform_tweens.hpp"
#include "engine/tween/tween.hpp"
#include "engine/tween/value_tweens.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/raw_image.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/services/audio/audio.hpp"
#include "game/shell/ex/comp_ex.hpp"
#include "game/shell/spare/format_float.hpp"

namespace game {

namespace {
std::string grouped(std::uint64_t whole) {
  std::string digits = std::to_string(whole);
  std::string out;
  int n = static_cast<int>(digits.size());
  for (int i = 0; i < n; ++i) {
    out.push_back(digits[i]);
    // A comma follows a digit when the count of digits still to come is a multiple of three: in
    // 1234567, 6 are left after the 1 and 3 after the 4, giving "1,234,567".
    int left = n - 1 - i;
    if (left > 0 && left % 3 == 0) out.push_back(',');
  }
  return out;
}

// Money texts are made of whole cents in 64 bits; a value beyond that (a damaged balance, or
// not a number at all) is written as the largest that fits rather than overflowing.
std::uint64_t saturatedWhole(double nonNegative) {
  constexpr double kMax = 18446744073709549568.0;  // the largest double below 2^64
  // Written as a negated test so that NaN, for which each comparison is false, also ends up as 0.
  if (!(nonNegative >= 0)) return 0;
  if (nonNegative >= kMax) return static_cast<std::uint64_t>(kMax);
  return static_cast<std::uint64_t>(nonNegative);
}
}  // namespace

std::string GameEx::FormatCash(double amount, bool sign) {
  // Cents rounded half away from zero, as money texts are.
  const bool negative = amount < 0;
  // 1234.5 becomes 123450 cents, split below into 1234 and 50 for "1,234.50"; 0.125 is 12.5 cents
  // and rounds to "0.13".
  const auto c = saturatedWhole(std::round(std::fabs(amount) * 100.0));
  std::string text = grouped(c / 100);
  const auto frac = static_cast<int>(c % 100);
  text += '.';
  text += static_cast<char>('0' + frac / 10);
  text += static_cast<char>('0' + frac % 10);
  // An amount that rounds to nothing gets no minus: -0.004 is "0.00". The currency sign is added
  // afterwards and so stands before the minus, as in "$-5.00".
  if (negative && c != 0) text = "-" + text;
  return sign ? "$" + text : text;
}

std::string GameEx::FormatNormalCash(double value) {
  // Rounds to whole units, half away from zero: 1234.5 gives "1,235" and -0.4 gives "0".
  const auto r = saturatedWhole(std::round(std::fabs(value)));
  std::string text = grouped(r);
  return value < 0 && r != 0 ? "-" + text : text;
}

void GameEx::SimplePlaySound_Mp3(IAudio& audio, const std::string& name, int delayMs) {
  audio.SimplePlaySound(name, delayMs, "mp3");
}

void GameEx::SimplePlayMusic_Mp3(IAudio& audio, const std::string& name) { audio.SimplePlayMusic(name, 1.0f, "mp3"); }

void GameEx::SetTitle_TM(eng::Transform& t, const std::string& text) {
  eng::Transform* title = t.find("title");
  auto* label = title ? title->gameObject().getComponent<eng::ui::Label>() : nullptr;
  // Covers both a missing child and a "title" child without a label; the log text is the same for
  // the two.
  if (!label) {
    eng::Log::error("{} 不存在名为 title 的子物体", t.gameObject().name());
    return;
  }
  label->setText(text);
}

std::string GameEx::FormatNum(double value) { return FormatFloat(value).ToString(BigFloatFormat::UseLetters); }

namespace {
// Finds the "icon" child and the requested component on it. Returns null after logging when either
// is missing, so the callers only skip their change.
template <class G>
G* iconOf(eng::Transform& t) {
  eng::Transform* icon = t.find("icon");
  auto* g = icon ? icon->gameObject().getComponent<G>() : nullptr;
  if (!g) eng::Log::error("{} 不存在名为 icon 的子物体", t.gameObject().name());
  return g;
}
}  // namespace

void GameEx::SetIcon_Img(eng::Transform& t, eng::SpritePtr sprite) {
  if (auto* img = iconOf<eng::ui::Image>(t)) img->setSprite(std::move(sprite));
}

void GameEx::SetIcon_ImgAndNativeSize(eng::Transform& t, eng::SpritePtr sprite) {
  if (auto* img = iconOf<eng::ui::Image>(t)) {
    // The sprite goes in before the native size is applied, so that the size is that of the new
    // sprite.
    img->setSprite(std::move(sprite));
    img->setNativeSize();
  }
}

void GameEx::SetIcon_RImg(eng::Transform& t, eng::TexturePtr texture) {
  if (auto* raw = iconOf<eng::ui::RawImage>(t)) raw->setTexture(std::move(texture));
}

// Goes through the button overload of SetEnable, so a grey button also stops taking clicks.
void GameEx::SetGray(eng::ui::Button& button, bool gray, bool /*anim*/) { CompEx::SetEnable(button, !gray); }

eng::Task<void> GameEx::DoPanelContentScaleTween(eng::Transform& t, bool show, float /*delay*/, float duration) {
  eng::Tween tw;
  if (show) {
    // Showing restarts from half size whatever the current scale, also after a hide that ended at
    // 0. OutBack overshoots full size before it settles. Hiding shrinks from the current scale.
    t.setLocalScale({0.5f, 0.5f, 0.5f});
    tw = eng::tween::scale(t, 1.0f, duration).setEase(eng::Ease::OutBack);
  } else {
    tw = eng::tween::scale(t, 0.0f, duration).setEase(eng::Ease::Linear);
  }
  co_await tw.awaitCompletion();
}

eng::Task<void> GameEx::DoPanelContentMoveTween(eng::ui::RectTransform& r, bool show, float delay, float duration) {
  // The position on entry is taken as the resting place, so the panel must already stand there
  // when it is shown. Resting at 0 with a height of 800, it slides from -800 to 0 on show and from
  // 0 to -800 on hide.
  const eng::Vec2 at = r.anchoredPosition();
  const float h = r.size().y;
  // The tween's callbacks hold a handle because the panel may be destroyed while it runs; then
  // reading gives 0 and writing does nothing.
  eng::Handle<eng::ui::RectTransform> hr(&r);
  auto get = [hr] { return hr ? hr->anchoredPosition().y : 0.0f; };
  auto set = [hr](float y) {
    if (auto* p = hr.get()) p->setAnchoredPosition({p->anchoredPosition().x, y});
  };
  float target = at.y;
  if (show)
    r.setAnchoredPosition({at.x, at.y - h});
  else
    target = at.y - h;
  auto tw = eng::tween::to(get, set, target, duration).setDelay(delay).setTarget(r);
  co_await tw.awaitCompletion();
}

std::vector<int> GameEx::RanDiffIdsByRange(eng::Random& random, int min, int max, int count, int except) {
  // Both ends count, and the excluded number takes one away only if it lies in the range: 1 to 5
  // without 3 leaves 4.
  const int allowed = max - min + 1 - (except >= min && except <= max ? 1 : 0);
  // Without this check the loop below would never end, as it could not find enough different
  // numbers.
  if (max - min + 1 < count || allowed < count) throw std::out_of_range("超出给出的随机范围");
  std::set<int> seen;
  std::vector<int> out;
  while (static_cast<int>(out.size()) < count) {
    // The upper bound of the draw is exclusive, hence the + 1 to include max.
    int v = random.range(min, max + 1);
    // The excluded number and repeats are drawn again; insert reports false for a number already
    // seen. The result keeps the order of drawing, not the set's sorted order.
    if (v == except || !seen.insert(v).second) continue;
    out.push_back(v);
  }
  return out;
}

}  // namespace game
