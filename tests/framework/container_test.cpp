/*
 * Checks how the container builds and shares objects: one lazily made instance per singleton
 * binding, constructor dependencies named by an `Inject` alias, and errors for what can't be
 * built. The small types above the tests exist to make these visible, by counting constructions,
 * echoing arguments or needing each other.
 */
#include <gtest/gtest.h>

#include "framework/core/container.hpp"

using namespace fw;

namespace {

struct IClock { virtual ~IClock() = default; virtual int now() = 0; };
struct IClockInternal { virtual ~IClockInternal() = default; virtual int ticks() = 0; };
int gClocksMade = 0;
struct Clock : IClock, IClockInternal {
  Clock() { ++gClocksMade; }
  int now() override { return 42; }
  int ticks() override { return 7; }
};

struct IGreeter { virtual ~IGreeter() = default; virtual std::string greet() = 0; };
struct Greeter : IGreeter {
  using Inject = fw::Inject<IClock>;
  // The injected interface comes first and the caller's arguments last. With no argument at index
  // 0 the name falls back to "nobody".
  Greeter(IClock& c, const Args& args) : clock(c), name(args.getOr<std::string>(0, "nobody")) {}
  std::string greet() override { return name + "@" + std::to_string(clock.now()); }
  IClock& clock;
  std::string name;
};

struct ICycleA { virtual ~ICycleA() = default; };
struct ICycleB { virtual ~ICycleB() = default; };
// Each of the two needs the other as a finished object, so neither can be built first.
struct CycleA : ICycleA { using Inject = fw::Inject<ICycleB>; explicit CycleA(ICycleB&) {} };
struct CycleB : ICycleB { using Inject = fw::Inject<ICycleA>; explicit CycleB(ICycleA&) {} };

TEST(Container, SingletonsAreLazyAndAliasesShareTheInstance) {
  // The counter is global, so it is reset in case another test has already made a clock.
  gClocksMade = 0;
  Container c;
  c.bindSingleton<IClock, Clock>().alias<IClockInternal>();
  EXPECT_EQ(gClocksMade, 0);
  EXPECT_FALSE(c.isCreated<IClock>());
  IClockInternal& internal = c.resolve<IClockInternal>();
  IClock& pub = c.resolve<IClock>();
  EXPECT_EQ(gClocksMade, 1);
  // The two interfaces are separate base parts of one object, with addresses of their own; casting
  // both back to Clock makes them comparable.
  EXPECT_EQ(dynamic_cast<Clock*>(&pub), dynamic_cast<Clock*>(&internal));
  EXPECT_EQ(internal.ticks(), 7);
}

TEST(Container, DependenciesAndUserArgumentsOfTheFirstRequest) {
  Container c;
  c.bindSingleton<IClock, Clock>();
  c.bindSingleton<IGreeter, Greeter>();
  EXPECT_EQ(c.resolve<IGreeter>(Args::of(std::string("ann"))).greet(), "ann@42");
  // Later arguments do not rebuild the singleton.
  EXPECT_EQ(c.resolve<IGreeter>(Args::of(std::string("bob"))).greet(), "ann@42");
}

TEST(Container, UnboundAndCyclesAreClearErrors) {
  Container c;
  EXPECT_THROW(c.resolve<IClock>(), ResolveError);
  EXPECT_EQ(c.tryResolve<IClock>(), nullptr);
  c.bindSingleton<ICycleA, CycleA>();
  c.bindSingleton<ICycleB, CycleB>();
  // Binding the two went through without an error; the cycle shows when one of them is resolved.
  EXPECT_THROW(c.resolve<ICycleA>(), ResolveError);
}

}  // namespace
