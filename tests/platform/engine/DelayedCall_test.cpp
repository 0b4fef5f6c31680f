// Delayed calls: a component's own registered operation run by name after game seconds.

#include <gtest/gtest.h>

#include "platform/data/Registry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scheduler.h"
#include "support/EngineFixture.h"

namespace sd::test {

// Records the game time of each delayed call so the tests below can compare due times with the
// fixture's fixed 1/60 s frames. Calls are looked up by registered name, wait in the engine's
// scheduler and run as the tests step the loop, so a test must step before it reads `pings`.
class EngineCallee : public Component {
 public:
  std::vector<double> pings;  // game time of each call
  void Ping() { pings.push_back(Time::time()); }
  void Take(int) {}
};
// `Take` is registered although it needs an argument, so that `Invoke` finds the name and still
// has to refuse it.
SD_REGISTER(EngineCallee) { t.Op("Ping", &EngineCallee::Ping).Op("Take", &EngineCallee::Take); }

namespace {

class EngineDelayedCall : public EngineFixture {
 protected:
  EngineCallee* Callee() { return Add("Callee")->AddComponent<EngineCallee>(); }
};

TEST_F(EngineDelayedCall, RunsWhenGameTimeReachesTheDelay) {
  EngineCallee* c = Callee();
  ASSERT_NE(c->typeInfo(), nullptr) << "AddComponent gives a registered type its TypeInfo";
  Time::SetTimeScale(0.5f);
  c->Invoke("Ping", 0.5f);
  EXPECT_TRUE(c->IsInvoking("Ping"));
  // At half speed 59 frames make 59/120, about 0.492 game seconds, just short of the delay.
  Step(59);
  EXPECT_TRUE(c->pings.empty());
  Step();  // one real second is half a game second
  ASSERT_EQ(c->pings.size(), 1u);
  EXPECT_DOUBLE_EQ(c->pings[0], 0.5);
  EXPECT_FALSE(c->IsInvoking("Ping"));
}

TEST_F(EngineDelayedCall, RepeatingCallsKeepExactTimeAndCatchUpWithinAFrame) {
  EngineCallee* c = Callee();
  c->InvokeRepeating("Ping", 0.1f, 0.1f);
  RunFor(1);
  ASSERT_EQ(c->pings.size(), 10u);
  EXPECT_DOUBLE_EQ(c->pings.back(), 1.0);

  EngineCallee* fast = Callee();
  fast->InvokeRepeating("Ping", 0.005f, 0.005f);  // three per frame
  RunFor(0.1);
  // 0.1 s is six frames and 0.1 / 0.005 = 20 calls, so the frames run 3, 3, 4, 3, 3 and 4: the
  // remainder carries over.
  EXPECT_EQ(fast->pings.size(), 20u);
  fast->CancelInvoke("Ping");
  EXPECT_FALSE(fast->IsInvoking("Ping"));
  RunFor(0.1);
  EXPECT_EQ(fast->pings.size(), 20u);
  // Cancelling by name reached only the component it was called on, though both use "Ping".
  EXPECT_TRUE(c->IsInvoking("Ping"));
  c->CancelInvoke();
  EXPECT_FALSE(c->IsInvoking("Ping"));
}

TEST_F(EngineDelayedCall, KeepRunningWhileInactiveAndEndWithTheComponent) {
  EngineCallee* c = Callee();
  c->InvokeRepeating("Ping", 0.1f, 0.1f);
  c->gameObject()->SetActive(false);
  RunFor(0.5);
  EXPECT_EQ(c->pings.size(), 5u);
  GameObject::Destroy(c->gameObject());
  Step();
  EXPECT_EQ(engine->scheduler().DelayedCallCount(), 0u);
  RunFor(0.5);  // nothing calls into the destroyed component
}

TEST_F(EngineDelayedCall, UnknownOrArgumentTakingOperationsAreLoggedAndIgnored) {
  EngineCallee* c = Callee();
  c->Invoke("Pong", 0.1f);
  EXPECT_TRUE(Logged("Pong"));
  c->Invoke("Take", 0.1f);
  EXPECT_TRUE(Logged("Take"));
  EXPECT_FALSE(c->IsInvoking("Pong"));
  EXPECT_FALSE(c->IsInvoking("Take"));

  struct Unregistered : Component {};
  auto* u = Add("U")->AddComponent<Unregistered>();
  u->Invoke("Anything", 0);
  EXPECT_TRUE(Logged("Anything"));
  // Runs past the 0.1 s delays, so a wrongly accepted call would have come due.
  RunFor(0.5);
  EXPECT_EQ(engine->scheduler().DelayedCallCount(), 0u);
}

}  // namespace
}  // namespace sd::test
