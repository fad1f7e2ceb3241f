// fuzz-links: game
// Feeds arbitrary bytes to the redeem client's reply decoding: as Base64 cipher text under a fixed
// key, and as deciphered text to the configuration reader, the rule builder, a round of decisions
// and the cash-out and time reply readers. None may crash or read outside the input; what reads
// as a configuration must hold only currencies that can be store keys, and a decision that shows
// must carry an amount and no reason.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/core/clock.hpp"
#include "engine/core/random.hpp"
#include "game/economy/json/lenient_json.hpp"
#include "game/economy/rdm/rdm_achievement_manager.hpp"
#include "game/economy/rdm/rdm_callback_manager.hpp"
#include "game/economy/rdm/rdm_cipher.hpp"
#include "game/economy/rdm/rdm_config.hpp"
#include "game/economy/rdm/rules/rdm_pop_manager.hpp"
#include "tests/fuzz/quiet_log.hpp"

using namespace game::RdmNS;

namespace {

void check(bool ok) {
  if (!ok) std::abort();
}

void decide(const std::string& text) {
  auto config = RdmConfig::Parse(text);
  if (!config) return;
  for (auto& [key, c] : config->currencyMap) {
    check(isStoreKeyName(key) && key == c.currency);
    check(config->GetAllItems(key) != nullptr);
  }
  eng::Random random(7);
  eng::VirtualClock clock;
  RdmAchievementManager store;
  auto rules = RdmPopManager::Build(*config, RuleContext{&random, &clock, &store});
  check(rules != nullptr);
  for (auto& [key, m] : rules->popManagers) check(m.closed() != m.closedReason.empty());
  for (auto& [key, c] : config->currencyMap)
    for (auto& rule : c.popRules)
      for (int i = 0; i < 3; ++i) {
        const CanShowResult r = rules->CanShow(key, rule.eventName);
        if (r.canShow) check(r.reason.empty() && r.currency == key && (r.isFloat ? r.value > 0 : r.value >= 0));
        else check(!r.reason.empty());
        clock.advance(40);
      }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz_support::silenceLog();
  const std::string text(reinterpret_cast<const char*>(data), size);
  if (auto plain = game::RdmCipher::AesDecryptorBase64(text, "0123456789ABCDEF")) decide(*plain);
  decide(text);
  const ReviewReply review = readReviewReply(text);
  if (review.kind != ReviewReply::Kind::Accepted) check(review.reviewId.empty());
  game::readFirstJsonValue(text);
  return 0;
}
