// The merge's juice burst: pooled "xigua" effects from the real template, their juice textures,
// their return to the pool when every system has stopped, and their reuse from the start.
#include <cstdlib>
#include <string>
#include <vector>

#include "EffectsTestSupport.h"
#include "FruitTestSupport.h"
#include "Platform/Core/Time.h"
#include "Platform/Particles/ParticleSystem.h"
#include "Platform/Particles/ParticleSystemRenderer.h"
#include "Platform/Render/SpriteAtlas.h"
#include "Platform/Render/Texture.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/RectTransform.h"
#include "Scripts/Framework/EventCenter/EventCenter.h"
#include "Scripts/Framework/Pool/PoolMgr.h"
#include "Scripts/Framework/Res/ABResMgr.h"
#include "Scripts/Framework/UI/UIMgr.h"
#include "Scripts/Game/Data/GameDataMgr.h"
#include "Scripts/Game/Effects/FruitParticleObj.h"
#include "Scripts/Game/Effects/ParticleMgr.h"

namespace {

using Platform::GameObject;
using Platform::Vector3;

// Plays juice bursts and follows their pooled objects from the middle UI layer, where they play,
// back to the pool, where they wait inactive. Burst requests one from ParticleMgr and waits a few
// frames for it, InUse lists the active ones in the layer, and Pool gives access to the counts of
// parked and used objects. The tests step frames by hand and then read textures, positions,
// particle counts or drawn pixels. The theme in GameDataMgr has to be set before a burst is
// requested, because it decides the textures.
class JuiceBurst : public effecttest::EffectTest {
 protected:
  // The burst objects in use, in the order they were placed.
  std::vector<GameObject*> InUse() {
    std::vector<GameObject*> out;
    // A burst counts as in use while it is active in this layer; a parked one hangs under its pool
    // instead. Children come in sibling order, so the last entry is the one placed last.
    for (Platform::Transform* child : UIMgr::Instance()->GetLayerFather(E_UILayer::Middle)->children())
      if (child->gameObject()->name() == ParticleMgr::kFruitParticle && child->gameObject()->activeSelf())
        out.push_back(child->gameObject());
    return out;
  }

  // The burst, once delivered (the template arrives on a later frame the first time).
  GameObject* Burst(E_FruitId id, Vector3 at = {}, std::function<void()> complete = nullptr) {
    GameObject* delivered = nullptr;
    // Counted before the request, because a pooled object can appear during the call itself.
    const size_t before = InUse().size();
    ParticleMgr::Instance()->PlayFruitParticle(id, at, std::move(complete));
    for (int i = 0; i < 5 && !delivered; ++i) {
      const std::vector<GameObject*> now = InUse();
      // Delivered means that one more burst is active, or that the last one stands exactly at the
      // requested x. The second test also accepts a burst when the number in use did not grow.
      if (now.size() > before || (!now.empty() && now.back()->transform()->position().x == at.x))
        delivered = now.back();
      // A burst that is there at once costs no frame, which lets a test see a reused one still at
      // time 0.
      if (!delivered) Frames(1);
    }
    // Null if five frames bring no burst, so callers assert on it before use.
    return delivered;
  }

  static std::vector<std::string> TextureNames(GameObject* burst) {
    auto* juice = burst->GetComponent<FruitParticleObj>();
    std::vector<std::string> names;
    // One name for each material slot, in order. A slot without a material or texture gives an
    // empty name, so the list has three entries in any case.
    for (const auto& material : {juice->material1, juice->material2, juice->material3})
      names.push_back(material && material->mainTexture ? material->mainTexture->name() : "");
    return names;
  }

  // Count is the number of parked objects and UsedCount the number playing: once a single burst
  // has ended they are 1 and 0.
  const PoolData* Pool() const { return PoolMgr::Instance()->FindPool(ParticleMgr::kFruitParticle); }
};

TEST_F(JuiceBurst, TexturesAreTheJuiceOfTheThemeAndTheNewFruit) {
  struct Case {
    int themeid;
    E_FruitId fruit;
    std::vector<std::string> names;
  };
  // In the names the first number is themeid + 1, the second the material slot and the third the
  // fruit: theme 5 with Fruit_11 gives juice6_2_11 in the second slot. The last row goes back to
  // theme 0 to show that nothing sticks from theme 5.
  for (const Case& c : {Case{0, E_FruitId::Fruit_4, {"juice1_1_4", "juice1_2_4", "juice1_3_4"}},
                        Case{5, E_FruitId::Fruit_11, {"juice6_1_11", "juice6_2_11", "juice6_3_11"}},
                        Case{0, E_FruitId::Fruit_11, {"juice1_1_11", "juice1_2_11", "juice1_3_11"}}}) {
    GameDataMgr::Instance()->generalData.themeid = c.themeid;
    GameObject* burst = Burst(c.fruit, {static_cast<float>(c.themeid), 1, 0});
    ASSERT_TRUE(burst);
    EXPECT_EQ(TextureNames(burst), c.names) << "theme " << c.themeid;
  }
  // GoogleTest evaluates the message only on failure, so front() is not called on an empty list.
  EXPECT_TRUE(log.errors().empty()) << log.errors().front();
}

TEST_F(JuiceBurst, AMissingJuiceLeavesTheTexturesBefore) {
  GameObject* burst = Burst(E_FruitId::Fruit_4);
  ASSERT_TRUE(burst);
  Frames(90);  // played out and parked
  ASSERT_FALSE(burst->activeSelf());
  GameDataMgr::Instance()->generalData.themeid = 10;  // no eleventh theme's juice
  // Asks for Fruit_7, so the names ending in 4 below can only be those left by the first burst.
  GameObject* again = Burst(E_FruitId::Fruit_7, {2, 0, 0});
  ASSERT_EQ(again, burst);
  EXPECT_EQ(TextureNames(again), (std::vector<std::string>{"juice1_1_4", "juice1_2_4", "juice1_3_4"}));
}

TEST_F(JuiceBurst, AMergeBurstsWithTheNewFruitsJuiceAtTheOlderFruitsPlace) {
  GameObject* board = fruittest::MakeBox(10, 10, -4);
  FruitItem* younger = fruittest::DropFruit(board, E_FruitId::Fruit_3, 0.4f, -3.95f, 7);
  FruitItem* older = fruittest::DropFruit(board, E_FruitId::Fruit_3, -0.4f, -3.95f, 3);
  ASSERT_TRUE(younger && older);
  // The keeper (the older fruit) is recycled last, where the merge found it.
  Vector3 place;
  // Each recycled fruit overwrites place, so it ends up holding the position of the last one.
  EventCenter::Instance()->AddEventListener(
      E_EventType::E_RecycleFruit,
      Callback<FruitItem*>::Bind(this, [&](FruitItem* f) { place = f->transform()->position(); }));
  std::vector<GameObject*> bursts;
  // Stops at the first frame that shows a burst and gives up after five.
  for (int i = 0; i < 5 && bursts.empty(); ++i) {
    Frames(1);
    bursts = InUse();
  }
  ASSERT_EQ(bursts.size(), 1u);
  EXPECT_TRUE(log.errors().empty()) << log.errors().front();
  // Two of Fruit_3 merge into Fruit_4, hence the names ending in 4.
  EXPECT_EQ(TextureNames(bursts[0]), (std::vector<std::string>{"juice1_1_4", "juice1_2_4", "juice1_3_4"}));
  EXPECT_NEAR(bursts[0]->transform()->position().x, place.x, 1e-4f);
  EXPECT_NEAR(bursts[0]->transform()->position().y, place.y, 1e-4f);
}

TEST_F(JuiceBurst, ItParksItselfOnlyWhenEverySystemHasStoppedAfterItsCallback) {
  int calls = 0;
  bool activeInCallback = false;
  GameObject* burst = nullptr;
  // The callback captures burst by reference, so the variable is declared beforehand. It stays
  // null until Burst returns, which is why the callback tests it before use.
  burst = Burst(E_FruitId::Fruit_4, {}, [&] {
    ++calls;
    activeInCallback = burst && burst->activeSelf();
  });
  ASSERT_TRUE(burst);
  auto* splash = burst->GetComponent<Platform::ParticleSystem>();
  // The effect has two systems to watch: the splash on the root object and the drops on a child.
  auto* drops = burst->transform()->Find("Drops")->gameObject()->GetComponent<Platform::ParticleSystem>();
  Frames(1);
  ASSERT_GT(splash->particleCount(), 0);
  // Run until the splash's own particles are gone.
  int frames = 1;
  // The limit keeps a splash that does not end from hanging the test. The counter runs on into the
  // second loop, so 240 there is the total for both.
  while (splash->particleCount() > 0 && frames < 120) {
    Frames(1);
    ++frames;
  }
  // The splash is empty while drops still fly: an effect that watched just its root system would
  // already have parked and called back here.
  ASSERT_GT(drops->particleCount(), 0) << "the drops fly longer than the splash";
  EXPECT_TRUE(burst->activeSelf());
  EXPECT_EQ(calls, 0);
  while (burst->activeSelf() && frames < 240) {
    Frames(1);
    ++frames;
  }
  EXPECT_FALSE(burst->activeSelf());
  EXPECT_EQ(drops->particleCount(), 0);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(activeInCallback) << "the callback runs before the effect goes back";
  EXPECT_EQ(burst->transform()->parent()->gameObject()->name(), ParticleMgr::kFruitParticle) << "parked under its pool";
  EXPECT_EQ(Pool()->Count(), 1);
  EXPECT_EQ(Pool()->UsedCount(), 0);
}

TEST_F(JuiceBurst, APooledBurstIsHandedOutAgainAndPlaysFromItsStart) {
  GameObject* first = Burst(E_FruitId::Fruit_4, {1, 2, 0});
  ASSERT_TRUE(first);
  auto* splash = first->GetComponent<Platform::ParticleSystem>();
  Frames(1);
  const int burstCount = splash->particleCount();
  EXPECT_GE(burstCount, 5);
  // Enough frames for the burst to play out and park, as the next assertion confirms.
  Frames(120);
  ASSERT_FALSE(first->activeSelf());

  GameObject* second = Burst(E_FruitId::Fruit_11, {-1, 3, 0});
  EXPECT_EQ(second, first) << "the same object, not a new one";
  EXPECT_TRUE(second->activeSelf());
  EXPECT_EQ(second->transform()->parent(), UIMgr::Instance()->GetLayerFather(E_UILayer::Middle));
  EXPECT_NEAR(second->transform()->position().x, -1, 1e-4f);
  EXPECT_NEAR(second->transform()->position().y, 3, 1e-4f);
  EXPECT_TRUE(splash->isPlaying());
  // No frame has run since the reuse, so 0 means that the clock was reset and did not carry on
  // from the first play.
  EXPECT_EQ(splash->time(), 0);
  Frames(1);
  EXPECT_GE(splash->particleCount(), 5) << "the burst again";
  EXPECT_NEAR(second->transform()->localScale().x, FruitParticleObj::BurstScale(E_FruitId::Fruit_11), 1e-5f)
      << "sized for the watermelon, whatever parking did to it";
  Frames(120);
  EXPECT_FALSE(second->activeSelf()) << "and it parks again";
}

TEST_F(JuiceBurst, TwoBurstsAtOnceUseTwoObjectsEachBackWhenItsOwnStops) {
  GameObject* a = Burst(E_FruitId::Fruit_4, {-2, 0, 0});
  // The lead of 20 frames makes the two end at different times; started together, they could not
  // show that each parks on its own.
  Frames(20);
  GameObject* b = Burst(E_FruitId::Fruit_4, {2, 0, 0});
  ASSERT_TRUE(a && b);
  EXPECT_NE(a, b);
  EXPECT_EQ(Pool()->UsedCount(), 2);
  int frames = 0;
  while (a->activeSelf() && frames < 200) {
    Frames(1);
    ++frames;
  }
  EXPECT_FALSE(a->activeSelf());
  EXPECT_TRUE(b->activeSelf()) << "the later one still plays";
  // The second burst runs 20 frames behind the first, so 60 more leave it room to finish.
  Frames(60);
  EXPECT_FALSE(b->activeSelf());
  EXPECT_EQ(Pool()->Count(), 2);
}

TEST_F(JuiceBurst, AtItsLimitTheLongestPlayingBurstStartsOverAtTheNewPlace) {
  std::vector<GameObject*> playing;
  // The x values run from 0 to 11, so none of the bursts stands at -3 before the thirteenth
  // request.
  for (int i = 0; i < 12; ++i) playing.push_back(Burst(E_FruitId::Fruit_4, {static_cast<float>(i), 0, 0}));
  ASSERT_EQ(Pool()->UsedCount(), 12);
  // Moves the clocks off 0; otherwise the time check on the first burst would pass without a
  // restart.
  Frames(5);
  // Called directly, so that no frame passes before the checks and the restarted burst is still at
  // time 0 without particles.
  ParticleMgr::Instance()->PlayFruitParticle(E_FruitId::Fruit_4, {-3, -3, 0});
  EXPECT_EQ(Pool()->UsedCount(), 12) << "no thirteenth object";
  EXPECT_NEAR(playing[0]->transform()->position().x, -3, 1e-4f);
  EXPECT_EQ(playing[0]->GetComponent<Platform::ParticleSystem>()->time(), 0) << "from the start";
  EXPECT_EQ(playing[0]->GetComponent<Platform::ParticleSystem>()->particleCount(), 0);
}

TEST_F(JuiceBurst, ABurstWhosePoolWasForgottenGoesAwayWhenDone) {
  GameObject* burst = Burst(E_FruitId::Fruit_4);
  ASSERT_TRUE(burst);
  // Turns false once the object is destroyed, so it can still be asked when the plain pointer can
  // no longer be used.
  Platform::WeakRef<GameObject> watch = burst;
  PoolMgr::Instance()->ClearPool();  // the scene it was made for was left
  Frames(120);
  EXPECT_FALSE(watch) << "nothing would ever park it under the canvas";
}

TEST_F(JuiceBurst, BurstsStandStillWhileTheGameIsPaused) {
  GameObject* burst = Burst(E_FruitId::Fruit_4);
  ASSERT_TRUE(burst);
  Frames(3);
  Platform::Time::SetTimeScale(0);
  // Far more than the 120 frames that otherwise finish a burst, so staying active shows that it
  // follows the scaled time.
  Frames(300);
  EXPECT_TRUE(burst->activeSelf());
  EXPECT_GT(burst->GetComponent<Platform::ParticleSystem>()->particleCount(), 0);
  // The normal scale lets the burst play on to its end, which shows that the pause held it and did
  // not break it.
  Platform::Time::SetTimeScale(1);
  Frames(120);
  EXPECT_FALSE(burst->activeSelf());
}

TEST_F(JuiceBurst, ABurstOfJuiceShowsAroundItsPlaceAndFadesAway) {
  GameDataMgr::Instance()->generalData.themeid = 0;
  GameObject* burst = Burst(E_FruitId::Fruit_7, {0, 0, 0});
  ASSERT_TRUE(burst);
  {
    // The new fruit under the burst, as on the board.
    GameObject* fruit = Platform::CreateUIObject("Fruit", UIMgr::Instance()->GetLayerFather(E_UILayer::Middle));
    Platform::RectTransformOf(fruit)->SetSizeDelta({245, 245});
    // Siblings are drawn in order, so as the first one the fruit lies beneath the burst in the
    // same layer.
    fruit->transform()->SetAsFirstSibling();
    std::shared_ptr<Platform::SpriteAtlas> atlas;
    ABResMgr::Instance()->LoadResAsync<Platform::SpriteAtlas>(
        "spriteatlas", "FruitAtlas", [&](std::shared_ptr<Platform::SpriteAtlas> a) { atlas = a; }, true);
    fruit->AddComponent<Platform::Image>()->SetSprite(atlas->GetSprite("fruit_1_7"));
  }
  const Platform::Color background = Platform::Color::Hex(0x2a2438);
  // Pixels unlike the background around the fruit, within a radius of the centre (a 540 x 960
  // picture of the 1080 x 1920 screen: one pixel is two canvas units), and beyond it.
  auto painted = [&](const Picture& picture, int radius, int& inside, int& outside) {
    // The same two counters serve each picture, so they start from zero on each call.
    inside = outside = 0;
    for (int y = 0; y < picture.height; ++y)
      for (int x = 0; x < picture.width; ++x) {
        const uint8_t* px = picture.At(x, y);
        // Adds up the three channel differences from the background 2a2438, so these bytes must
        // match the colour above. A sum below 24 counts as background: differences of 8, 8 and 7
        // make 23 and are passed over.
        const int diff = std::abs(px[0] - 0x2a) + std::abs(px[1] - 0x24) + std::abs(px[2] - 0x38);
        const int dx = x - picture.width / 2, dy = y - picture.height / 2;
        // The fruit is 245 canvas units wide, about 122 pixels, so its radius of about 61 fits in
        // the circle of 64 left out here.
        if (diff < 24 || dx * dx + dy * dy <= 64 * 64) continue;  // the new fruit is there
        (dx * dx + dy * dy <= radius * radius ? inside : outside)++;
      }
  };
  int inside = 0, outside = 0;
  // Frames since the burst, not steps: the loop advances by 8, 6, 8 and 8.
  const int moments[] = {8, 14, 22, 30};
  int previous = 0;
  for (int i = 0; i < 4; ++i) {
    Frames(moments[i] - previous);
    previous = moments[i];
    const Picture picture = Draw(540, 960, "juice_burst_" + std::to_string(moments[i]) + ".png", background);
    // A radius of 300 pixels is 600 canvas units; paint beyond it counts as far from the merge.
    painted(picture, 300, inside, outside);
    EXPECT_GT(inside, 150) << "juice around the merge after " << moments[i] << " frames";
    EXPECT_EQ(outside, 0) << "and nothing far from it";
  }
  // With the 30 frames already run this makes 90 since the burst, by which it has to be gone.
  Frames(60);
  const Picture after = Draw(540, 960, "juice_burst_after.png", background);
  // The corners lie about 551 pixels from the centre, so a radius of 1000 puts the whole picture
  // inside and one counter is enough.
  painted(after, 1000, inside, outside);
  EXPECT_EQ(inside, 0) << "gone once played out";
}

}  // namespace
