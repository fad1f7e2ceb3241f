// The configuration load against the loopback redeem server: one outcome per start, the cache
// file, and the three rounds 10 s of game time apart.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/log.hpp"
#include "game/services/settings/settings.hpp"
#include "tests/support/log_capture.hpp"
#include "engine/io/files.hpp"
#include "game/economy/rdm/rdm_config_manager.hpp"
#include "tests/game/economy/client_rig.hpp"
#include "tests/support/temp_folder.hpp"

using economy_test::ClientRig;
using game::RdmNS::RdmApi;
using game::RdmNS::RdmStatus;
using redeem::Endpoint;
using redeem::ReplyFault;
using redeem::ScriptedReply;

namespace {

// A readable configuration without items or pop rules, which is enough for the client to open. It
// is also compared with the cache file byte for byte, so its layout matters as much as its
// content.
constexpr const char* kShortConfig =
    R"({"isSuccess":true,"data":{"mulit_currency":[{"currency":"PayPal","is_float":"1","item_configs":[],)"
    R"("pop_rules":[],"cash_rule":{"name":"cost_total","params":[{"param":"0,1,2"}]}}]}})";

// Gives a marker for a file that cannot be read, so a missing file does not look like an empty
// one.
std::string readText(const std::filesystem::path& p) {
  auto r = eng::io::readWholeFile(p);
  return r.ok() ? r.bytes : std::string("<none>");
}

// Binary mode keeps the bytes as given on every platform. The stream is a temporary that closes at
// the end of the statement, so the file is complete before a client looks for it.
void writeText(const std::filesystem::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }

// A later start without the server, over the data folder an earlier start left.
ClientRig::Options offlineOver(const test_support::TempFolder& data) {
  ClientRig::Options o;
  o.serverUp = false;
  o.dataFolder = data.path().string();
  return o;
}

// One row of the outcome table: what the server and the cache offer at the start, and what the
// load must have made of it by a given game time.
struct LoaderCase {
  const char* name;
  bool serverUp;
  std::vector<ScriptedReply> configReplies;  // one per request, then normal replies
  const char* cache;                         // nullptr: no cache file
  // The text the rig records: "open", or "fail:" followed by the reason.
  std::string outcome;
  std::size_t requests;   // configuration requests the server saw (at least)
  // Differs from the lower bound only where connections are dropped, since the retry on a fresh
  // connection makes the number of requests vary.
  std::size_t requestsAtMost;
  // Tells in which round the load ends: 1 for the round at 0 s, 11 for the one at 10 s and 21 for
  // the one at 20 s.
  double finishedBefore;   // game seconds
};

TEST(RdmLoader, EveryStartEndsInExactlyOneOutcome) {
  const std::string fail = "fail:did not pass the rule";
  const ScriptedReply http500{.status = 500};
  const ScriptedReply garbage{.fault = ReplyFault::Garbage};
  const ScriptedReply wrongKey{.fault = ReplyFault::WrongKey};
  const ScriptedReply drop{.fault = ReplyFault::Drop};
  const ScriptedReply closed{.refusal = ""};
  // A round asks the server first and turns to the cache only when no readable reply came. A
  // readable isSuccess false is final, so it wins over a cache that would open. With neither
  // source readable the load waits for the next round: one 500 and no cache means success at 10 s,
  // hence the limit of 11.
  const LoaderCase cases[] = {
      {"valid", true, {}, nullptr, "open", 1, 1, 1},
      {"unreachable, no cache", false, {}, nullptr, fail, 0, 0, 21},
      {"unreachable, cache", false, {}, kShortConfig, "open", 0, 0, 1},
      {"isSuccess false", true, {closed}, nullptr, fail, 1, 1, 1},
      {"isSuccess false beats a cache", true, {closed}, kShortConfig, fail, 1, 1, 1},
      {"garbage thrice", true, {garbage, garbage, garbage}, nullptr, fail, 3, 3, 21},
      {"garbage, cache", true, {garbage}, kShortConfig, "open", 1, 1, 1},
      {"wrong key thrice", true, {wrongKey, wrongKey, wrongKey}, nullptr, fail, 3, 3, 21},
      // A dropped kept-alive connection is tried once more on a fresh one, so each round may take two.
      {"dropped every time", true, {drop, drop, drop, drop, drop, drop}, nullptr, fail, 3, 6, 21},
      {"500 then valid", true, {http500}, nullptr, "open", 2, 2, 11},
      {"500, unreadable cache, 500, then valid", true, {http500, http500}, "not a configuration", "open", 3, 3, 21},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ClientRig::Options o;
    o.serverUp = c.serverUp;
    ClientRig rig(o);
    // Cache and scripted replies must be in place before init, because the first round starts
    // there and may already end the load.
    if (c.cache) writeText(rig.folder() + "/rdm_config.dat", c.cache);
    // The rows without a server script no replies, so this loop does not touch the server for
    // them.
    for (auto& r : c.configReplies) rig.server->script(Endpoint::Config, r);
    rig.create();
    rig.init();
    rig.advanceTo(c.finishedBefore);
    EXPECT_EQ(rig.outcomes, std::vector<std::string>{c.outcome});
    // Thirty more seconds leave room for three further round starts, so a load that went on after
    // its outcome would show up in the counts below.
    rig.advanceTo(c.finishedBefore + 30);
    EXPECT_EQ(rig.outcomes.size(), 1u) << "no second outcome, no further round";
    EXPECT_GE(rig.requestsTo(Endpoint::Config).size(), c.requests);
    EXPECT_LE(rig.requestsTo(Endpoint::Config).size(), c.requestsAtMost);
    EXPECT_EQ(RdmApi::GetRdmStatus(), c.outcome == "open" ? RdmStatus::RDM_OPEN : RdmStatus::RDM_CLOSE);
  }
}

TEST(RdmLoader, RoundsStartAtZeroTenAndTwentySecondsOfGameTime) {
  ClientRig rig;
  for (int i = 0; i < 3; ++i) rig.server->script(Endpoint::Config, ScriptedReply{.status = 500});
  rig.create();
  // Taken before init, because the first request belongs to second 0 of the load.
  const double start = rig.engine->time().time;
  rig.init();
  // A fourth round would start at 30 s, so waiting until 40 s shows that there are only three.
  rig.advanceTo(start + 40);
  ASSERT_EQ(rig.configRequestTimes.size(), 3u);
  const double expected[] = {0, 10, 20};
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(rig.configRequestTimes[i] - start, expected[i], 0.1) << "round " << i;
  EXPECT_EQ(rig.outcomes, std::vector<std::string>{"fail:did not pass the rule"});
  EXPECT_EQ(readText(rig.folder() + "/rdm_config.dat"), "<none>") << "nothing readable came, nothing was cached";
}

TEST(RdmLoader, AReadableServerReplyReplacesTheCacheExactly) {
  test_support::TempFolder data;
  // The old cache is far longer than the new configuration. A write that did not shorten the file
  // would leave old bytes behind the new text, and the exact comparison below would fail.
  writeText(data / "rdm_config.dat", std::string(20000, ' ') + "{\"stale\":true}");
  {
    // The first rig ends with this block, before the second start reads the folder it leaves.
    ClientRig::Options o;
    o.dataFolder = data.path().string();
    ClientRig rig(o);
    rig.server->replaceRewardConfig(kShortConfig);
    rig.create();
    rig.init();
    // No game time has passed since init: a readable reply ends the load at once.
    EXPECT_EQ(rig.outcomes, std::vector<std::string>{"open"});
    EXPECT_EQ(readText(data / "rdm_config.dat"), kShortConfig);
    EXPECT_EQ(RdmApi::GetAllCurrency(), (std::vector<std::string>{"PayPal"}));
  }
  // The next start without the server reads exactly the shorter configuration.
  ClientRig offline(offlineOver(data));
  offline.create();
  offline.init();
  EXPECT_EQ(offline.outcomes, std::vector<std::string>{"open"});
  EXPECT_EQ(RdmApi::GetAllCurrency(), (std::vector<std::string>{"PayPal"}));
}

TEST(RdmLoader, AClosedConfigurationIsCachedAndClosesTheNextStartWithoutTheServer) {
  test_support::TempFolder data;
  {
    ClientRig::Options o;
    o.dataFolder = data.path().string();
    ClientRig rig(o);
    rig.server->script(Endpoint::Config, ScriptedReply{.refusal = ""});
    rig.create();
    rig.init();
    // A refusal is stored like any other readable answer, so the next start can tell it from
    // having no cache.
    EXPECT_EQ(readText(data / "rdm_config.dat"), R"({"isSuccess":false})");
  }
  ClientRig offline(offlineOver(data));
  offline.create();
  offline.init();
  // The failure is there without advancing the clock. The cached refusal settles the matter, while
  // a start with no cache would wait through all three rounds.
  EXPECT_EQ(offline.outcomes, std::vector<std::string>{"fail:did not pass the rule"});
  EXPECT_EQ(offline.requestsTo(Endpoint::Config).size(), 0u);
}

TEST(RdmLoader, ADamagedCacheIsLoggedAndMovedAside) {
  ClientRig::Options o;
  o.serverUp = false;
  ClientRig rig(o);
  writeText(rig.folder() + "/rdm_config.dat", "not a configuration");
  test_support::LogCapture log;  // the client's debug switch is off
  rig.create();
  rig.init();
  // Goes past the third round at 20 s. The damaged file has left its place by then, so no later
  // round finds a cache and the load ends in failure.
  rig.advanceTo(25);
  EXPECT_EQ(rig.outcomes, std::vector<std::string>{"fail:did not pass the rule"});
  EXPECT_TRUE(log.contains("warning: moved damaged file " + rig.folder() + "/rdm_config.dat aside")) << "logged";
  EXPECT_EQ(readText(rig.folder() + "/rdm_config.dat.damaged-1"), "not a configuration") << "kept for a look";
  EXPECT_EQ(readText(rig.folder() + "/rdm_config.dat"), "<none>");
}

TEST(RdmLoader, TheRequestBodyIsByteExact) {
  ClientRig rig;
  rig.create();
  // The values go in by position, in another order than in the body: the empty third one comes out
  // as idfa, the fourth as appVersion and the last as packageName.
  rig.init(game::RdmNS::InitInfo{"tap\"merge", "android", "", "1.0.0", "d\xc3\xa9v\n1", "Organic", "com.tapmerge.desktop"});
  auto requests = rig.requestsTo(Endpoint::Config);
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].method, "POST");
  EXPECT_EQ(requests[0].contentType, "text/plain");
  EXPECT_EQ(requests[0].plainBody,
            R"({"gameId":"tap\"merge","system":"android","packageName":"com.tapmerge.desktop","deviceId":"d\u00e9v\n1",)"
            R"("idfa":"","channel":"Organic","appVersion":"1.0.0"})");
}

TEST(RdmLoader, AClientWithoutAUsableKeyOrAddressStaysClosedAndNeverLogsTheKey) {
  struct Case {
    std::string settings;
    std::string key;  // what must never show in the log
  };
  // The second key has 16 characters, but the last takes two bytes, so it is refused; the log is
  // searched for its 15 plain characters. The last two rows lack the key and the address.
  const Case cases[] = {
      {R"({"redeemServerBaseUrl":"http://127.0.0.1:9","redeemBodyKey":"short-key"})", "short-key"},
      {R"({"redeemServerBaseUrl":"http://127.0.0.1:9","redeemBodyKey":"Dev0Key1Local23\u00e9"})", "Dev0Key1Local23"},
      {R"({"redeemServerBaseUrl":"http://127.0.0.1:9"})", ""},
      {R"({"redeemBodyKey":"Dev0Key1Local234"})", ""},
  };
  for (auto& c : cases) {
    // Settings are shared by the whole process, so they are cleared before each merge; otherwise
    // the row without a key could pick up one from the row before.
    game::Settings::clear();
    ASSERT_TRUE(game::Settings::merge(c.settings));
    ClientRig::Options o;
    o.fromSettings = true;
    ClientRig rig(o);
    test_support::LogCapture log;
    rig.create();
    rig.init();
    // Fails straight from init: without a usable key or address there is nothing to try again, so
    // no rounds are waited for.
    EXPECT_EQ(rig.outcomes, std::vector<std::string>{"fail:did not pass the rule"}) << c.settings;
    EXPECT_TRUE(rig.requestsTo(Endpoint::Config).empty());
    EXPECT_TRUE(log.contains("the client stays closed")) << c.settings;
    // An empty text is found at position 0 of any line, so the search would fail for the row
    // without a key.
    if (c.key.empty()) continue;
    for (auto& l : log.lines) EXPECT_EQ(l.find(c.key), std::string::npos) << l;
  }
  // Keeps the last row's settings from reaching tests that run later in the same process.
  game::Settings::clear();
}

TEST(RdmLoader, ASecondInitChangesOnlyTheCallbacks) {
  ClientRig rig;
  rig.create();
  rig.init();
  int again = 0;
  // The first init has already delivered its outcome. The second starts no new load and does not
  // repeat that outcome, so the counter stays at 0 and the server sees one request.
  RdmApi::Init(economy_test::sampleInitInfo(), [&](const game::RdmNS::RdmConfig&) { ++again; },
               [&](const std::string&) { ++again; });
  rig.advanceTo(30);
  EXPECT_EQ(again, 0);
  EXPECT_EQ(rig.requestsTo(Endpoint::Config).size(), 1u);
}

}  // namespace

namespace {

TEST(RdmLoader, ACurrencyWhoseRulesCannotBeBuiltClosesAloneAndTheClientOpens) {
  // PayPal's level rule has an interval that is not a number; Amazon's rules are sound.
  constexpr const char* kConfig =
      R"({"isSuccess":true,"data":{"mulit_currency":[)"
      R"({"currency":"PayPal","is_float":"1","item_configs":[{"item_name":"g1","value":"5","item_conditions":[]}],)"
      R"("pop_rules":[{"name":"event_with_interval","pick_condition":"direct","param":"two","event":"LevelPP"}],)"
      R"("cash_rule":{"name":"cost_total","params":[{"param":"0,1,2"}]}},)"
      R"({"currency":"Amazon","is_float":"1","item_configs":[],)"
      R"("pop_rules":[{"name":"event_with_rate","pick_condition":"direct","param":"100","event":"LevelAM",)"
      R"("coin_rule_name":"fixed_coin","coin_num":"2"}],)"
      R"("cash_rule":{"name":"cost_total","params":[{"param":"0,1,3"}]}}]}})";
  ClientRig rig;
  rig.server->replaceRewardConfig(kConfig);
  test_support::LogCapture log;
  rig.create();
  rig.init();
  EXPECT_EQ(rig.outcomes, std::vector<std::string>{"open"});
  EXPECT_EQ(RdmApi::GetRdmStatus(), RdmStatus::RDM_OPEN);
  // The caller gets only the general reason; the detail about the interval goes to the log, which
  // is checked at the end.
  const auto paypal = RdmApi::ShowCollectWithEvent("PayPal", "LevelPP");
  EXPECT_FALSE(paypal.canShow);
  EXPECT_EQ(paypal.reason, "did not pass the rule");
  const auto amazon = RdmApi::ShowCollectWithEvent("Amazon", "LevelAM");
  EXPECT_TRUE(amazon.canShow) << amazon.reason;
  // The rate of 100 always shows, and the fixed 2 is not above the maximum of 3 in the only tier
  // "0,1,3", so it is given unchanged.
  EXPECT_EQ(amazon.value, 2.0f);
  // Only the offers close: the catalogue and the balance of the closed currency stay readable.
  ASSERT_TRUE(RdmApi::GetRdmItemByIndex("PayPal", 0));
  EXPECT_EQ(RdmApi::GetRdmItemByIndex("PayPal", 0)->name, "g1");
  EXPECT_TRUE(log.contains("the rules of PayPal cannot be built")) << "a maintainer learns why";
}

}  // namespace
