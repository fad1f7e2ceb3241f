#include "engine/net/name_resolver.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <thread>

#include "engine/core/engine.hpp"

using namespace eng;
using namespace std::chrono_literals;

namespace {

constexpr int kMaxRounds = 500;  // each round waits at most 20 ms for the worker

struct Outcome {
  int calls = 0;
  ResolveResult result;
  std::thread::id thread;
  NameResolver::Callback callback() {
    return [this](const ResolveResult& r) {
      ++calls;
      result = r;
      thread = std::this_thread::get_id();
    };
  }
};

bool pollUntil(NameResolver& resolver, const std::function<bool()>& done) {
  for (int i = 0; i < kMaxRounds && !done(); ++i) {
    resolver.waitForResult(20ms);
    resolver.poll();
  }
  return done();
}

TEST(NameResolver, NumericAddressesResolveInsideTheCall) {
  NameResolver resolver;
  for (const char* host : {"127.0.0.1", "::1"}) {
    SCOPED_TRACE(host);
    Outcome out;

    const auto id = resolver.resolve(host, out.callback());

    EXPECT_EQ(out.calls, 1);
    EXPECT_TRUE(out.result.ok());
    ASSERT_EQ(out.result.addresses.size(), 1u);
    EXPECT_EQ(out.result.addresses[0], *IpAddress::parse(host));
    EXPECT_EQ(out.result.host, host);
    EXPECT_FALSE(resolver.isPending(id));
  }
  EXPECT_EQ(resolver.pendingCount(), 0u);
}

TEST(NameResolver, ANumericAddressOfTheWrongFamilyFails) {
  NameResolver resolver;
  Outcome out;

  resolver.resolve("::1", out.callback(), {}, AddressFamily::IPv4);

  EXPECT_EQ(out.calls, 1);
  EXPECT_FALSE(out.result.ok());
  EXPECT_FALSE(out.result.error.empty());
  EXPECT_TRUE(out.result.addresses.empty());
}

TEST(NameResolver, LocalhostResolvesOnTheWorkerAndIsDeliveredByThePoll) {
  NameResolver resolver;
  Outcome out;

  const auto id = resolver.resolve("localhost", out.callback());
  EXPECT_EQ(out.calls, 0);
  EXPECT_TRUE(resolver.isPending(id));
  ASSERT_TRUE(pollUntil(resolver, [&] { return out.calls > 0; }));

  EXPECT_EQ(out.calls, 1);
  EXPECT_EQ(out.thread, std::this_thread::get_id());
  EXPECT_TRUE(out.result.ok()) << out.result.error;
  ASSERT_FALSE(out.result.addresses.empty());
  for (const auto& a : out.result.addresses) EXPECT_TRUE(a.isLoopback()) << a.toString();
  EXPECT_FALSE(resolver.isPending(id));
}

TEST(NameResolver, AFamilyFilterKeepsOnlyThatFamily) {
  NameResolver resolver;
  Outcome out;

  resolver.resolve("localhost", out.callback(), {}, AddressFamily::IPv4);
  ASSERT_TRUE(pollUntil(resolver, [&] { return out.calls > 0; }));

  ASSERT_TRUE(out.result.ok()) << out.result.error;
  for (const auto& a : out.result.addresses) EXPECT_EQ(a.family(), AddressFamily::IPv4);
  EXPECT_NE(std::find(out.result.addresses.begin(), out.result.addresses.end(), IpAddress::v4(127, 0, 0, 1)),
            out.result.addresses.end());
}

TEST(NameResolver, CancellingCallsBackAtOnceAndDropsTheLateAnswer) {
  NameResolver resolver;
  CancellationSource source;
  Outcome cancelled, later;

  resolver.resolve("localhost", cancelled.callback(), source.token());
  source.cancel();
  EXPECT_EQ(cancelled.calls, 1);
  EXPECT_TRUE(cancelled.result.cancelled);
  EXPECT_FALSE(cancelled.result.ok());

  // The worker takes lookups in order: once the second is delivered, the first has come back too.
  resolver.resolve("localhost", later.callback());
  ASSERT_TRUE(pollUntil(resolver, [&] { return later.calls > 0; }));
  EXPECT_EQ(cancelled.calls, 1);
  EXPECT_EQ(resolver.pendingCount(), 0u);
}

TEST(NameResolver, CancelByIdAndShutdownCallBackAsCancelled) {
  NameResolver resolver;
  Outcome byId, byShutdown;

  const auto id = resolver.resolve("localhost", byId.callback());
  resolver.resolve("localhost", byShutdown.callback());
  EXPECT_TRUE(resolver.cancel(id));
  EXPECT_FALSE(resolver.cancel(id));
  resolver.shutdown();

  EXPECT_EQ(byId.calls, 1);
  EXPECT_TRUE(byId.result.cancelled);
  EXPECT_EQ(byShutdown.calls, 1);
  EXPECT_TRUE(byShutdown.result.cancelled);
  EXPECT_EQ(resolver.pendingCount(), 0u);
  EXPECT_FALSE(resolver.waitForResult(20ms));
}

TEST(NameResolver, AnAlreadyCancelledTokenCallsBackInsideTheCall) {
  NameResolver resolver;
  CancellationSource source;
  source.cancel();
  Outcome out;

  resolver.resolve("localhost", out.callback(), source.token());

  EXPECT_EQ(out.calls, 1);
  EXPECT_TRUE(out.result.cancelled);
  EXPECT_EQ(resolver.pendingCount(), 0u);
}

TEST(NameResolver, TheFrameLoopDeliversTheResult) {
  auto clock = std::make_shared<VirtualClock>();
  Engine engine{EngineConfig{clock}};
  NameResolver& resolver = NameResolver::of(engine);
  Outcome out;

  resolver.resolve("localhost", out.callback());
  for (int i = 0; i < kMaxRounds && out.calls == 0; ++i) {
    resolver.waitForResult(20ms);
    clock->advance(1.0 / 60);
    engine.frame();
  }

  EXPECT_EQ(&NameResolver::of(engine), &resolver);
  EXPECT_EQ(out.calls, 1);
  EXPECT_TRUE(out.result.ok()) << out.result.error;
}

TEST(NameResolver, DestroyingTheResolverWithALookupPendingIsQuiet) {
  Outcome out;
  {
    NameResolver resolver;
    resolver.resolve("localhost", out.callback());
  }
  EXPECT_EQ(out.calls, 0);
}

}  // namespace
