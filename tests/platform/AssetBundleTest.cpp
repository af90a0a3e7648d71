/*
 * Tests opening bundles, reading assets out of them, and the manifest and streaming path that go
 * with them. The bundle tests share a fixture that queues small files for two bundles; a test
 * packs them, may spoil the result, then opens it by path with or without a checksum. Reads go
 * through decoders registered per type, either within the call or by a request that is finished by
 * running a frame. Expected failures are judged by a null result together with the lines the log
 * recorded, so many tests count errors before and after a step.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>
#include <future>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "BundleBuilder.h"
#include "Platform/Assets/AssetBundle.h"
#include "Platform/Assets/AssetBundleManifest.h"
#include "Platform/Assets/AssetWorker.h"
#include "Platform/Core/AssetTypeRegistry.h"
#include "Platform/Core/RawAsset.h"
#include "Platform/Core/TextAsset.h"
#include "TestSupport.h"

namespace {

using Platform::AssetBundle;
using Platform::AssetType;
using Platform::RawAsset;
using Platform::TextAsset;

// A stand-in for an image type registered by a later layer: it claims .png entries.
class FakeImage : public Platform::Asset {
 public:
  // Keeps the raw bytes unparsed, so a test can compare them with what was packed, and records the
  // thread the decoder ran on.
  FakeImage(std::string name, std::vector<unsigned char> bytes, std::string layout, std::thread::id decodedOn)
      : Asset(std::move(name)), bytes(std::move(bytes)), layout(std::move(layout)), decodedOn(decodedOn) {}
  std::vector<unsigned char> bytes;
  // The sibling .json entry, read through the decoder's access to its bundle.
  std::string layout;
  std::thread::id decodedOn;
};

// Same, but its decoder must run on the main thread.
class MainThreadImage : public Platform::Asset {
 public:
  MainThreadImage(std::string name, std::thread::id decodedOn) : Asset(std::move(name)), decodedOn(decodedOn) {}
  std::thread::id decodedOn;
};

// Both types claim "png", so a typed load chooses between them by the type asked for. Only
// FakeImage is made the default of the extension. The fixture's constructor calls this, so it runs
// again for each test of the fixture.
void RegisterImageTypes() {
  Platform::AssetTypeRegistry::Register<FakeImage>({"png"},
                                                   [](const Platform::AssetData& data) {
                                                     // The name carries no extension here: for the entry
                                                     // FruitAtlas.png it is "FruitAtlas", so this reads
                                                     // FruitAtlas.json. The result may be empty, when
                                                     // there is no such entry or it is damaged, and the
                                                     // layout then falls back to an empty string.
                                                     const auto layout = data.readEntry(data.name + ".json");
                                                     return std::make_shared<FakeImage>(
                                                         data.name, data.bytes,
                                                         layout ? std::string(layout->begin(), layout->end()) : "",
                                                         std::this_thread::get_id());
                                                   },
                                                   {.defaultForExtensions = true});
  // With threadSafe off, an asynchronous read has to run this decoder on the main thread; the
  // thread id it stores is what proves it.
  Platform::AssetTypeRegistry::Register<MainThreadImage>({"png"},
                                                         [](const Platform::AssetData& data) {
                                                           return std::make_shared<MainThreadImage>(
                                                               data.name, std::this_thread::get_id());
                                                         },
                                                         {.threadSafe = false});
}

// The constructor only queues the files. A test must call Pack before Open, and can add files of
// its own in between. Packing again gives a loop a fresh, undamaged set of bundles.
class AssetBundleTest : public EngineTest {
 protected:
  AssetBundleTest() {
    // The contents are chosen for their edges: two entries that share the name FruitAtlas, one
    // inside a folder, an empty one, and 20000 equal bytes that compress very well.
    bundles.File("spriteatlas", "FruitAtlas.png", "PNG-BYTES")
        .File("spriteatlas", "FruitAtlas.json", "{\"frames\":[]}")
        .File("spriteatlas", "sub/Deep.txt", "deep")
        .File("ui", "MainPanel.json", "{\"name\":\"MainPanel\"}")
        .File("ui", "Empty.txt", "")
        .File("ui", "Long.txt", std::string(20000, 'a'));
    RegisterImageTypes();
  }
  // Opens a packed bundle held to its whole-file checksum. Tests that need other sums, or none,
  // call LoadFromFile themselves.
  std::shared_ptr<AssetBundle> Open(const std::string& name) {
    return AssetBundle::LoadFromFile(bundles.BundlePath(name), bundles.Checksum(name));
  }

  BundleBuilder bundles;
};

// Runs the same reads over both ways of storing an entry, since a reader has to tell from the row
// whether to inflate it.
TEST_F(AssetBundleTest, ReadsEveryEntryBackStoredOrCompressed) {
  for (const bool compress : {true, false}) {
    bundles.Pack(compress);
    auto ui = Open("ui");
    ASSERT_TRUE(ui);
    EXPECT_EQ(ui->name(), "ui");
    // The names come back sorted, not in the order they were queued, which was MainPanel, Empty,
    // Long. They keep their extensions here, while LoadAsset takes names without them.
    EXPECT_EQ(ui->GetAllAssetNames(), (std::vector<std::string>{"Empty.txt", "Long.txt", "MainPanel.json"}));
    EXPECT_EQ(ui->LoadAsset<TextAsset>("MainPanel")->text(), "{\"name\":\"MainPanel\"}");
    EXPECT_EQ(ui->LoadAsset<TextAsset>("Long")->text(), std::string(20000, 'a'));
    // An entry of no bytes is still an asset: the load gives an object with empty text, not null.
    EXPECT_EQ(ui->LoadAsset<TextAsset>("Empty")->text(), "");
    EXPECT_EQ(ui->LoadAsset<TextAsset>("MainPanel")->name(), "MainPanel");
  }
}

TEST_F(AssetBundleTest, TheTypeAskedForPicksTheEntryOfThatName) {
  bundles.Pack();
  auto atlas = Open("spriteatlas");
  ASSERT_TRUE(atlas);

  EXPECT_EQ(atlas->LoadAsset<TextAsset>("FruitAtlas")->text(), "{\"frames\":[]}");
  // FruitAtlas.json sorts before FruitAtlas.png, so a lookup that took the first entry of the name
  // would hand the JSON to the image decoder. The bytes and the layout together show that the
  // right entry was decoded and its sibling read.
  const auto image = atlas->LoadAsset<FakeImage>("FruitAtlas");
  ASSERT_TRUE(image);
  EXPECT_EQ(std::string(image->bytes.begin(), image->bytes.end()), "PNG-BYTES");
  EXPECT_EQ(image->layout, "{\"frames\":[]}");
  // Raw bytes take any entry of the name; the extension says which.
  EXPECT_EQ(atlas->LoadAsset<RawAsset>("FruitAtlas")->extension(), "json");
  // By name alone: the first entry, as the type its extension is registered to.
  EXPECT_TRUE(std::dynamic_pointer_cast<TextAsset>(atlas->LoadAsset("FruitAtlas")));
  EXPECT_EQ(atlas->LoadAsset<TextAsset>("sub/Deep")->text(), "deep");
  // Contains takes a name without its extension, as LoadAsset does. The full entry name is not
  // found.
  EXPECT_TRUE(atlas->Contains("FruitAtlas"));
  EXPECT_FALSE(atlas->Contains("FruitAtlas.png"));
}

TEST_F(AssetBundleTest, ANamesEntriesAreFoundWhereverTheySortAmongNamesLikeIt) {
  // In stored order the entries of "Juice" are not neighbours: "Juice.k.png" sorts between
  // "Juice.json" and "Juice.png", and "Juice.1.png" before them all.
  for (const char* name : {"Juic.png", "Juice.1.png", "Juice.json", "Juice.k.png", "Juice.png", "Juice.txt",
                           "Juice_1.png", "Juicer.png", "sub/Juice.png"})
    bundles.File("particles", name, std::string("bytes of ") + name);
  bundles.Pack();
  auto particles = Open("particles");
  ASSERT_TRUE(particles);
  // Turns a null asset into a readable word, so a failed lookup shows up as a text mismatch and
  // does not crash the test.
  const auto bytesOf = [](const std::shared_ptr<RawAsset>& asset) {
    return asset ? std::string(asset->bytes().begin(), asset->bytes().end()) : "(nothing)";
  };
  const auto imageOf = [](const std::shared_ptr<FakeImage>& image) {
    return image ? std::string(image->bytes.begin(), image->bytes.end()) : "(nothing)";
  };

  // Any entry of the name: the first in stored order.
  EXPECT_EQ(bytesOf(particles->LoadAsset<RawAsset>("Juice")), "bytes of Juice.json");
  // A load by name alone returns the base type, so the cast also checks which decoder was chosen:
  // the one registered for json, as Juice.json is the first entry of the name.
  const auto byNameAlone = std::dynamic_pointer_cast<TextAsset>(particles->LoadAsset("Juice"));
  ASSERT_TRUE(byNameAlone);
  EXPECT_EQ(byNameAlone->text(), "bytes of Juice.json");
  // A type's own order of preference over the entries of the name, wherever they lie.
  EXPECT_EQ(particles->LoadAsset<TextAsset>("Juice")->text(), "bytes of Juice.txt");
  // Juice.k.png comes earlier and is a .png too, but its name is "Juice.k", so the image must come
  // from Juice.png.
  EXPECT_EQ(imageOf(particles->LoadAsset<FakeImage>("Juice")), "bytes of Juice.png");
  // Only the last extension is cut off: Juice.1.png is held as "Juice.1" and not as a second
  // "Juice". A folder stays part of the name.
  const std::vector<std::pair<std::string, std::string>> held = {
      {"Juic", "Juic.png"},       {"Juice.1", "Juice.1.png"}, {"Juice.k", "Juice.k.png"},
      {"Juice_1", "Juice_1.png"}, {"Juicer", "Juicer.png"},   {"sub/Juice", "sub/Juice.png"}};
  for (const auto& [asset, stored] : held) {
    EXPECT_TRUE(particles->Contains(asset)) << asset;
    EXPECT_EQ(bytesOf(particles->LoadAsset<RawAsset>(asset)), "bytes of " + stored) << asset;
  }
  // Names that a loose search could take for a match: the empty name, a bare prefix, a gap between
  // stored names ("Juice.2" would sort between Juice.1.png and Juice.json), a full entry name, a
  // folder, and another letter case.
  for (const char* absent : {"", "J", "Juice.2", "Juice.png", "Juicy", "sub/Juic", "sub", "juice"}) {
    EXPECT_FALSE(particles->Contains(absent)) << absent;
    EXPECT_FALSE(particles->LoadAsset<RawAsset>(absent)) << absent;
  }
  // Asking for a name the bundle does not hold is an ordinary question, so none of the misses
  // above may log an error.
  EXPECT_TRUE(log.errors().empty());
}

TEST_F(AssetBundleTest, AnAssetItDoesNotHoldGivesNothing) {
  bundles.Pack();
  auto ui = Open("ui");
  ASSERT_TRUE(ui);
  EXPECT_FALSE(ui->LoadAsset<TextAsset>("NoSuchPanel"));
  // Held, but not of that type: no .png entry of the name.
  EXPECT_FALSE(ui->LoadAsset<FakeImage>("MainPanel"));
  EXPECT_TRUE(log.errors().empty());
  // A type nobody registered is a programming error worth a line.
  class Unregistered : public Platform::Asset {};
  // The entry exists, but no decoder is known for the local class. Unlike the two misses before
  // it, this one logs, and the count of one holds only because those stayed silent.
  EXPECT_FALSE(ui->LoadAsset<Unregistered>("MainPanel"));
  EXPECT_EQ(log.errors().size(), 1u);
}

TEST_F(AssetBundleTest, AsyncOpenAndReadCompleteOnTheNextFrame) {
  bundles.Pack();
  // The request must not be done when the call returns, however quickly the file could be opened.
  // Callers can rely on having time to attach to it before the frame that completes it.
  auto open = AssetBundle::LoadFromFileAsync(bundles.BundlePath("ui"), bundles.Checksum("ui"));
  EXPECT_FALSE(open->isDone);
  Frames(1);
  ASSERT_TRUE(open->isDone);
  ASSERT_TRUE(open->assetBundle);

  auto read = open->assetBundle->LoadAssetAsync("MainPanel", AssetType::Of<TextAsset>());
  // A missing asset completes like any other request, only with a null asset. Code waiting on
  // isDone would hang if it did not.
  auto missing = open->assetBundle->LoadAssetAsync("NoSuchPanel", AssetType::Of<TextAsset>());
  EXPECT_FALSE(read->isDone);
  EXPECT_FALSE(missing->isDone);
  Frames(1);
  ASSERT_TRUE(read->isDone);
  ASSERT_TRUE(missing->isDone);
  EXPECT_EQ(std::dynamic_pointer_cast<TextAsset>(read->asset)->text(), "{\"name\":\"MainPanel\"}");
  EXPECT_FALSE(missing->asset);
}

TEST_F(AssetBundleTest, AsyncReadsDecodeOffTheMainThreadUnlessTheTypeForbidsIt) {
  bundles.Pack();
  auto atlas = Open("spriteatlas");
  // Both requests read the same FruitAtlas.png and differ only in the type, so a difference in
  // thread can come only from how each type was registered.
  auto free = atlas->LoadAssetAsync("FruitAtlas", AssetType::Of<FakeImage>());
  auto bound = atlas->LoadAssetAsync("FruitAtlas", AssetType::Of<MainThreadImage>());
  Frames(1);
  // Both must be there before the static casts below, which check nothing and would be followed by
  // a read through null.
  ASSERT_TRUE(free->asset && bound->asset);
  EXPECT_NE(std::static_pointer_cast<FakeImage>(free->asset)->decodedOn, std::this_thread::get_id());
  EXPECT_EQ(std::static_pointer_cast<MainThreadImage>(bound->asset)->decodedOn, std::this_thread::get_id());
}

TEST_F(AssetBundleTest, AnAssetIsDecodedOnceWhileItsBundleIsOpen) {
  bundles.Pack();
  auto atlas = Open("spriteatlas");
  const auto first = atlas->LoadAsset<FakeImage>("FruitAtlas");
  ASSERT_TRUE(first);
  // These are asked for after the asset was read, so both must return the very same object. The
  // comparisons are of pointers, not of contents.
  auto a = atlas->LoadAssetAsync("FruitAtlas", AssetType::Of<FakeImage>());
  auto b = atlas->LoadAssetAsync("FruitAtlas", AssetType::Of<FakeImage>());
  Frames(1);
  EXPECT_EQ(a->asset, first);
  EXPECT_EQ(b->asset, first);
  EXPECT_EQ(atlas->LoadAsset<FakeImage>("FruitAtlas"), first);
  EXPECT_NE(atlas->LoadAsset<MainThreadImage>("FruitAtlas"), nullptr) << "another type is its own asset";

  // Two requests in flight before anything was read share the one that finished first.
  auto fresh = Open("ui");
  auto c = fresh->LoadAssetAsync("MainPanel", AssetType::Of<TextAsset>());
  auto d = fresh->LoadAssetAsync("MainPanel", AssetType::Of<TextAsset>());
  Frames(1);
  ASSERT_TRUE(c->asset);
  EXPECT_EQ(c->asset, d->asset);
  EXPECT_EQ(fresh->LoadAsset<TextAsset>("MainPanel"), c->asset);

  // The variable first keeps the old asset alive past the unload, so the new one cannot land at
  // the same address and the pointers can be compared reliably.
  atlas->Unload();
  auto reopened = Open("spriteatlas");
  const auto again = reopened->LoadAsset<FakeImage>("FruitAtlas");
  ASSERT_TRUE(again);
  EXPECT_NE(again, first) << "a bundle opened again reads afresh";
}

TEST_F(AssetBundleTest, AnAnswerKnownAlreadyComesOnTheNextFrameInTurnWithTheWorkBeforeIt) {
  std::vector<std::string> done;
  // Three completions are queued in a known order, and the middle one is held back on purpose. An
  // answer that skipped the queue would show up ahead of the work.
  Platform::AssetWorker::Answer([&] { done.push_back("first answer"); });
  // The work is still running when the answer after it is handed over.
  std::promise<void> release;
  // The work blocks on this future until the promise is set. Sharing it makes the lambda copyable,
  // which a plain future would not allow.
  Platform::AssetWorker::Dispatch([held = release.get_future().share()] { held.wait(); },
                                  [&] { done.push_back("work"); });
  Platform::AssetWorker::Answer([&] { done.push_back("answer after the work"); });
  // The work has to be released before the frame runs, because that one frame is expected to
  // deliver all three completions.
  release.set_value();
  EXPECT_TRUE(done.empty()) << "nothing completes within the call";
  Frames(1);
  EXPECT_EQ(done, (std::vector<std::string>{"first answer", "work", "answer after the work"}));

  // A read of an asset read before is such an answer.
  bundles.Pack();
  auto ui = Open("ui");
  // This read inside the assertion is needed: it makes the asset known, so the request after it
  // has its answer at once and must still wait for the frame.
  ASSERT_TRUE(ui->LoadAsset<TextAsset>("MainPanel"));
  auto again = ui->LoadAssetAsync("MainPanel", AssetType::Of<TextAsset>());
  EXPECT_FALSE(again->isDone);
  Frames(1);
  ASSERT_TRUE(again->isDone);
  EXPECT_EQ(again->asset, ui->LoadAsset<TextAsset>("MainPanel"));
}

TEST_F(AssetBundleTest, UnloadKeepsTheAssetsAlreadyRead) {
  bundles.Pack();
  auto ui = Open("ui");
  auto atlas = Open("spriteatlas");
  const auto panel = ui->LoadAsset<TextAsset>("MainPanel");
  // The panel was read already, yet the request is still open when the bundle is unloaded. It must
  // then complete with nothing, even though the panel itself stays usable in the caller's hands.
  auto pending = ui->LoadAssetAsync("MainPanel", AssetType::Of<TextAsset>());
  ui->Unload();
  EXPECT_FALSE(ui->isLoaded());
  EXPECT_EQ(panel->text(), "{\"name\":\"MainPanel\"}");
  EXPECT_FALSE(ui->LoadAsset<TextAsset>("MainPanel"));
  Frames(1);
  EXPECT_TRUE(pending->isDone);
  EXPECT_FALSE(pending->asset);

  // Unloading one bundle leaves the others open; only the call for all of them closes the atlas.
  // None of this counts as an error.
  EXPECT_TRUE(atlas->isLoaded());
  AssetBundle::UnloadAllAssetBundles();
  EXPECT_FALSE(atlas->isLoaded());
  EXPECT_TRUE(log.errors().empty());
}

// Each of the seven cases runs once with the direct open and once with the asynchronous one. Both
// ways must give no bundle and exactly one error, which names the bundle and the reason.
TEST_F(AssetBundleTest, ADamagedFileIsRefusedWithAClearError) {
  using Damage = BundleBuilder::Damage;
  struct Case {
    Damage damage;
    bool withChecksum;
    const char* reason;
  };
  // With a checksum, a truncated file is caught by its size, while a flipped byte and a non-SQLite
  // file get past the size and fail on the sum. Without one there is no case for a flipped byte,
  // as nothing would be compared with it.
  const Case cases[] = {
      {Damage::Missing, true, "the file is missing"},
      {Damage::Truncated, true, "the manifest says"},
      {Damage::FlippedByte, true, "does not match the manifest"},
      {Damage::NotSqlite, true, "does not match the manifest"},
      // The main bundle has no checksum to be held to; SQLite's own checks catch it.
      {Damage::Missing, false, "the file is missing"},
      {Damage::Truncated, false, "cannot be opened from"},
      {Damage::NotSqlite, false, "not an SQLite archive"},
  };
  for (const Case& c : cases) {
    for (const bool async : {false, true}) {
      SCOPED_TRACE(std::string(c.reason) + (async ? " async" : " sync"));
      // Order matters: packing undoes the damage of the round before, and the checksum is taken
      // while the file is still whole.
      bundles.Pack();
      const auto checksum = bundles.Checksum("ui");
      bundles.Spoil("ui", c.damage);
      const auto expected = c.withChecksum ? std::optional(checksum) : std::nullopt;
      // The log is shared by all rounds, so each one compares with the count it started from.
      const size_t before = log.errors().size();
      std::shared_ptr<AssetBundle> opened;
      if (async) {
        auto request = AssetBundle::LoadFromFileAsync(bundles.BundlePath("ui"), expected);
        Frames(1);
        ASSERT_TRUE(request->isDone);
        opened = request->assetBundle;
      } else {
        opened = AssetBundle::LoadFromFile(bundles.BundlePath("ui"), expected);
      }
      EXPECT_FALSE(opened);
      const auto errors = log.errors();
      ASSERT_EQ(errors.size(), before + 1);
      EXPECT_NE(errors.back().find("AssetBundle 'ui'"), std::string::npos) << errors.back();
      EXPECT_NE(errors.back().find(c.reason), std::string::npos) << errors.back();
    }
  }
}

TEST_F(AssetBundleTest, WithTheSumsOfItsEntriesEachEntryIsCheckedAsItIsRead) {
  bundles.File("ui", "Other.txt", "other bytes, stored as they are");
  // Stored uncompressed, so that the text to be spoiled stands in the file as it is and can be
  // found there.
  bundles.Pack(false);
  const auto expected = bundles.ManifestChecksum("ui");
  // The three files of the fixture and the one added above. With these per-entry sums present,
  // opening no longer checks the sum of the whole file.
  ASSERT_EQ(expected.entries.size(), 4u);
  bundles.SpoilBytes("ui", "stored as they are");
  bundles.SpoilBytes("spriteatlas", "{\"frames\":[]}");
  const auto atlasExpected = bundles.ManifestChecksum("spriteatlas");

  // The file differs from its whole-file sum now, but opens: only what is read is checked.
  auto ui = AssetBundle::LoadFromFile(bundles.BundlePath("ui"), expected);
  ASSERT_TRUE(ui);
  EXPECT_EQ(ui->LoadAsset<TextAsset>("MainPanel")->text(), "{\"name\":\"MainPanel\"}");
  EXPECT_EQ(ui->LoadAsset<TextAsset>("Empty")->text(), "");
  EXPECT_TRUE(log.errors().empty());

  // The damaged entry is read twice, directly and by request. A failed read is not remembered as
  // an answer, so each attempt logs its own error.
  EXPECT_FALSE(ui->LoadAsset<TextAsset>("Other"));
  auto pending = ui->LoadAssetAsync("Other", AssetType::Of<TextAsset>());
  Frames(1);
  EXPECT_TRUE(pending->isDone);
  EXPECT_FALSE(pending->asset);
  // An entry a decoder reads for itself (an atlas's table next to its page) is checked too.
  auto atlas = AssetBundle::LoadFromFile(bundles.BundlePath("spriteatlas"), atlasExpected);
  ASSERT_TRUE(atlas);
  // The page itself is intact, so the image still loads. Only the decoder's own read of
  // FruitAtlas.json comes back empty, which leaves the layout blank.
  EXPECT_EQ(atlas->LoadAsset<FakeImage>("FruitAtlas")->layout, "");

  const auto errors = log.errors();
  ASSERT_EQ(errors.size(), 3u);
  // Errors in the order of the reads: two for Other.txt, then the one raised inside the atlas
  // decoder.
  for (const auto& [line, bundle, entry] : {std::tuple{0, "ui", "Other.txt"}, std::tuple{1, "ui", "Other.txt"},
                                            std::tuple{2, "spriteatlas", "FruitAtlas.json"}}) {
    const std::string& error = errors[static_cast<size_t>(line)];
    EXPECT_NE(error.find(std::string("Bundle '") + bundle + "'"), std::string::npos) << error;
    EXPECT_NE(error.find(std::string("entry '") + entry + "' is damaged"), std::string::npos) << error;
    EXPECT_NE(error.find("does not match the manifest's"), std::string::npos) << error;
  }
}

// With entry sums, the list of entries and the file size are compared on opening, before any entry
// is read. The bundle file stays untouched during the loop; it is the expectation that is changed.
TEST_F(AssetBundleTest, AFileWhoseEntriesAreNotTheManifestsIsRefused) {
  bundles.Pack();
  const auto packed = bundles.ManifestChecksum("ui");
  struct Case {
    const char* what;
    std::function<void(Platform::BundleChecksum&)> change;
    const char* reason;
  };
  // The file holds three entries. Dropping Long.txt from the list leaves one unlisted, and adding
  // Gone.txt makes the list four against three.
  const Case cases[] = {
      {"an entry the manifest does not list", [](auto& sums) { sums.entries.erase("Long.txt"); },
       "it holds 'Long.txt', which the manifest does not list"},
      {"an entry the file lacks", [](auto& sums) { sums.entries["Gone.txt"] = std::string(64, 'a'); },
       "it holds 3 entries, the manifest lists 4"},
      {"a file of another size", [](auto& sums) { sums.size += 1; }, "the manifest says"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh copy for each case, so that one change does not carry over into the next.
    auto expected = packed;
    c.change(expected);
    const size_t before = log.errors().size();
    EXPECT_FALSE(AssetBundle::LoadFromFile(bundles.BundlePath("ui"), expected));
    const auto errors = log.errors();
    ASSERT_EQ(errors.size(), before + 1);
    EXPECT_NE(errors.back().find("AssetBundle 'ui' cannot be opened"), std::string::npos) << errors.back();
    EXPECT_NE(errors.back().find(c.reason), std::string::npos) << errors.back();
  }
  // Not an archive at all, though of the promised size.
  bundles.Spoil("ui", BundleBuilder::Damage::NotSqlite);
  EXPECT_FALSE(AssetBundle::LoadFromFile(bundles.BundlePath("ui"), packed));
  EXPECT_NE(log.errors().back().find("not an SQLite archive"), std::string::npos) << log.errors().back();
}

// Changes a packed bundle's rows, as damage on the disk would.
void ChangeRows(const std::string& bundle, const char* update) {
  // An ASSERT returns from this function only, so callers wrap it in ASSERT_NO_FATAL_FAILURE to
  // stop their own test as well.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(bundle.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, update, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

TEST_F(AssetBundleTest, AnEntryWithADamagedRowReadsAsNothingWithAClearError) {
  struct Case {
    const char* what;
    const char* update;
    const char* says;
  };
  // MainPanel.json is 20 bytes, stored plain. A size of 3 is less than the data, which cannot be.
  // A size of 100 is more, which marks the data as compressed, and it fails to inflate. The
  // accented letter is one character but two bytes in UTF-8, so a length counted in characters
  // would match the size of 1 and miss the damage.
  const Case cases[] = {
      {"more data than its size", "UPDATE sqlar SET sz = 3 WHERE name = 'MainPanel.json'", "has a damaged size"},
      {"text whose bytes are not its length",
       "UPDATE sqlar SET sz = 1, data = CAST('\u00e9' AS TEXT) WHERE name = 'MainPanel.json'", "has a damaged size"},
      {"smaller than its size but not zlib", "UPDATE sqlar SET sz = 100 WHERE name = 'MainPanel.json'",
       "does not decompress"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    bundles.Pack(false);
    ASSERT_NO_FATAL_FAILURE(ChangeRows(bundles.BundlePath("ui"), c.update));
    // Held to no checksum, as the main bundle is: only the row itself can tell.
    auto ui = AssetBundle::LoadFromFile(bundles.BundlePath("ui"));
    ASSERT_TRUE(ui);
    const size_t before = log.errors().size();
    EXPECT_FALSE(ui->LoadAsset<TextAsset>("MainPanel"));
    ASSERT_EQ(log.errors().size(), before + 1);
    EXPECT_NE(log.errors().back().find(std::string("entry 'MainPanel.json' ") + c.says), std::string::npos)
        << log.errors().back();
    // The damage is confined to its row: the bundle stays open and its other entries can be read.
    EXPECT_EQ(ui->LoadAsset<TextAsset>("Long")->text(), std::string(20000, 'a')) << "the other entries still read";
  }
}

TEST_F(AssetBundleTest, ACompressedEntryThatInflatesToAnotherSizeThanItsRowSaysReadsAsNothing) {
  // The stream itself is sound and gives 20000 bytes, but the row says 20001 or 19999. Both
  // directions are tried, since too little output and too much are different conditions when
  // inflating.
  for (const char* update : {"UPDATE sqlar SET sz = sz + 1 WHERE name = 'Long.txt'",
                             "UPDATE sqlar SET sz = sz - 1 WHERE name = 'Long.txt'"}) {
    SCOPED_TRACE(update);
    bundles.Pack(true);
    ASSERT_NO_FATAL_FAILURE(ChangeRows(bundles.BundlePath("ui"), update));
    auto ui = AssetBundle::LoadFromFile(bundles.BundlePath("ui"));
    ASSERT_TRUE(ui);
    const size_t before = log.errors().size();
    EXPECT_FALSE(ui->LoadAsset<TextAsset>("Long"));
    ASSERT_EQ(log.errors().size(), before + 1);
    EXPECT_NE(log.errors().back().find("entry 'Long.txt' does not decompress"), std::string::npos)
        << log.errors().back();
  }
}

TEST_F(AssetBundleTest, AFileThatMatchesItsChecksumButIsNoArchiveIsRefused) {
  bundles.Pack();
  bundles.Spoil("ui", BundleBuilder::Damage::NotSqlite);
  // The checksum is taken after the spoiling here, unlike in the test of damaged files, so the sum
  // agrees and the refusal has to come from the archive check.
  EXPECT_FALSE(AssetBundle::LoadFromFile(bundles.BundlePath("ui"), bundles.Checksum("ui")));
  ASSERT_EQ(log.errors().size(), 1u);
  EXPECT_NE(log.errors()[0].find("not an SQLite archive"), std::string::npos) << log.errors()[0];
}

TEST_F(AssetBundleTest, TheOpenListenerSeesEachFileOpened) {
  bundles.Pack();
  std::vector<std::string> opened;
  AssetBundle::SetOpenListener([&](const std::string& path) { opened.push_back(path); });
  Open("ui");
  // The request is not kept, yet the open still goes through. The listener hears of it when the
  // frame completes it, not when it is asked for.
  AssetBundle::LoadFromFileAsync(bundles.BundlePath("spriteatlas"), bundles.Checksum("spriteatlas"));
  EXPECT_EQ(opened, std::vector<std::string>{bundles.BundlePath("ui")});
  Frames(1);
  EXPECT_EQ(opened, (std::vector<std::string>{bundles.BundlePath("ui"), bundles.BundlePath("spriteatlas")}));
  // The listener captures a local vector by reference and is set for the whole class, so it must
  // be removed before the test returns.
  AssetBundle::SetOpenListener(nullptr);
}

TEST(AssetBundleManifestTest, ReadsBackWhatItWrites) {
  Platform::AssetBundleManifest manifest;
  // The arguments are the direct dependencies, all dependencies, and the checksum: the sum of the
  // file, its size and the sums of its entries.
  manifest.SetBundle("ui", {{"spriteatlas", "font"},
                            {"spriteatlas", "font"},
                            {std::string(64, 'a'), 12, {{"MainPanel.json", std::string(64, 'c')}}}});
  manifest.SetBundle("font", {{}, {}, {std::string(64, 'b'), 34, {}}});
  const auto back = Platform::AssetBundleManifest::Parse("AssetBundleManifest", manifest.ToJson());
  ASSERT_TRUE(back);
  // Bundles are listed by name, though "ui" was added first. Dependencies keep the order given,
  // with spriteatlas ahead of font.
  EXPECT_EQ(back->GetAllAssetBundles(), (std::vector<std::string>{"font", "ui"}));
  EXPECT_EQ(back->GetAllDependencies("ui"), (std::vector<std::string>{"spriteatlas", "font"}));
  EXPECT_EQ(back->GetDirectDependencies("ui"), (std::vector<std::string>{"spriteatlas", "font"}));
  EXPECT_EQ(back->GetChecksum("font")->size, 34u);
  EXPECT_EQ(back->GetChecksum("ui"), manifest.GetChecksum("ui"));
  EXPECT_TRUE(back->GetChecksum("font")->entries.empty()) << "a manifest without entry sums stays one";
  // An unknown bundle has an empty list of dependencies but no checksum at all, so callers can
  // tell it from a bundle that depends on nothing.
  EXPECT_TRUE(back->GetAllDependencies("nothing").empty());
  EXPECT_FALSE(back->GetChecksum("nothing"));
}

TEST(AssetBundleManifestTest, ADamagedManifestIsRefused) {
  LogRecorder log;
  const std::string texts[] = {
      "not json",
      "[]",
      "{\"bundles\": {\"ui\": {\"dependencies\": [1], \"allDependencies\": [], \"sha256\": \"\", \"size\": 1}}}",
      "{\"bundles\": {\"ui\": {\"dependencies\": [], \"allDependencies\": [], \"sha256\": \"xyz\", \"size\": 1}}}",
      "{\"bundles\": {\"ui\": {\"dependencies\": [], \"allDependencies\": []}}}",
      "{\"bundles\": {\"ui\": {\"dependencies\": [], \"allDependencies\": [], \"sha256\": \"" + std::string(64, 'a') +
          "\", \"size\": 1, \"entries\": {\"a.json\": \"xyz\"}}}}",
      "{\"bundles\": {\"ui\": {\"dependencies\": [], \"allDependencies\": [], \"sha256\": \"" + std::string(64, 'a') +
          "\", \"size\": 1, \"entries\": []}}}",
  };
  for (const std::string& text : texts) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(Platform::AssetBundleManifest::Parse("AssetBundleManifest", text));
  }
  // One error for each of the seven texts: a refused manifest is reported once, not once per
  // faulty field.
  EXPECT_EQ(log.errors().size(), std::size(texts));
}

TEST(StreamingAssetsPathTest, DefaultsToAFolderNextToTheProgramAndCanBeMoved) {
  // The path is held for the whole process, so it is reset first, in case an earlier test moved
  // it, and again at the end, which also shows that the default returns.
  Platform::Application::Reset();
  const std::filesystem::path path = Platform::Application::streamingAssetsPath();
  EXPECT_EQ(path.filename(), "StreamingAssets");
  // The program's own location is read from the Linux /proc link, so the expected folder does not
  // depend on the working directory.
  EXPECT_EQ(path.parent_path(), std::filesystem::read_symlink("/proc/self/exe").parent_path());
  Platform::Application::SetStreamingAssetsPath("/somewhere/else");
  EXPECT_EQ(Platform::Application::streamingAssetsPath(), "/somewhere/else");
  Platform::Application::Reset();
  EXPECT_EQ(std::filesystem::path(Platform::Application::streamingAssetsPath()), path);
}

}  // namespace
