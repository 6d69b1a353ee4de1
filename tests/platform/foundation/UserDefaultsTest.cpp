/*
 * Tests UserDefaults, a key-value store kept as JSON in defaults.json under the home setting's
 * folder: values outlive a restart, damaged files are renamed aside, concurrent writers all land,
 * and temporary files left by dead writers are removed. Each save is checked to write a
 * per-process temporary file, flush it, rename it over the old file and flush the folder, which
 * the fsync and rename defined here record through a shared journal before calling the C library.
 */
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>
#include <vector>

#include "platform/foundation/Log.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/UserDefaults.h"
#include "support/TestFolders.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

std::string readFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void writeFile(const fs::path& file, const std::string& text) {
  std::ofstream(file, std::ios::binary) << text;
}

// Names are sorted because directory_iterator gives no fixed order, letting tests compare whole
// listings.
std::vector<std::string> filesIn(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// What reached the disk, in order: every fsync and rename under the watched folder, named
// relative to it ("." for the folder itself). The calls below stand in for the C library's.
class DiskJournal {
 public:
  // One journal for the process, since the fsync and rename wrappers are free functions with no
  // other way to reach it.
  static DiskJournal& shared() {
    static DiskJournal journal;
    return journal;
  }
  // Starts a fresh recording relative to folder, dropping earlier entries.
  void watch(const fs::path& folder) {
    std::lock_guard lock(mutex_);
    folder_ = folder;
    entries_.clear();
  }
  // Clearing the folder stops the recording before the entries are handed back.
  std::vector<std::string> take() {
    std::lock_guard lock(mutex_);
    folder_.clear();
    return std::move(entries_);
  }
  void note(const std::string& what, const std::vector<fs::path>& paths) {
    std::lock_guard lock(mutex_);
    // With nothing watched, calls made outside a watch/take window are ignored.
    if (folder_.empty()) return;
    std::string entry = what;
    for (const auto& path : paths) {
      const auto relative = path.lexically_relative(folder_);
      // A path outside the folder drops the whole entry, so a rename is kept only when both paths
      // are inside; the folder itself becomes ".", and an empty path, as from a failed
      // read_symlink, gives an empty relative path and is dropped.
      if (relative.empty() || *relative.begin() == "..") return;
      entry += " " + relative.string();
    }
    entries_.push_back(entry);
  }

 private:
  // Guards folder_ and entries_, because fsync and rename may run on any thread, as in the
  // many-writers test.
  std::mutex mutex_;
  fs::path folder_;
  std::vector<std::string> entries_;
};

// RTLD_NEXT finds the next definition after the one in this object, so the wrappers below reach
// the library's own function.
template <typename Function>
Function* libraryCall(const char* name) {
  return reinterpret_cast<Function*>(dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" int fsync(int fd) {
  std::error_code error;
  // The descriptor's path is read from its /proc/self/fd link; on failure the path is empty and
  // note drops the entry.
  DiskJournal::shared().note("fsync", {fs::read_symlink("/proc/self/fd/" + std::to_string(fd), error)});
  return libraryCall<int(int)>("fsync")(fd);
}

extern "C" int rename(const char* from, const char* to) noexcept {
  DiskJournal::shared().note("rename", {from, to});
  return libraryCall<int(const char*, const char*)>("rename")(from, to);
}

namespace {

// Every test starts the app on a home folder of its own that does not exist yet.
class UserDefaultsTest : public testing::Test {
 protected:
  // The home is made below whatever the home setting holds, as <base>/<test name>/home, and
  // removed first so it starts missing; resetStandard then lets the next standard() start from it.
  void SetUp() override {
    home_ = fs::path(Settings::get("MOVIRA_HOME", "")) /
            testing::UnitTest::GetInstance()->current_test_info()->name() / "home";
    fs::remove_all(home_);
    Settings::set("MOVIRA_HOME", home_.string());
    UserDefaults::resetStandard();
  }
  void TearDown() override { UserDefaults::resetStandard(); }

  // A restart is resetStandard, after which standard() is expected to read the file again.
  static void restart() { UserDefaults::resetStandard(); }
  fs::path file() const { return home_ / "defaults.json"; }

  fs::path home_;
};

}  // namespace

TEST_F(UserDefaultsTest, ValuesSurviveARestart) {
  auto& defaults = UserDefaults::standard();
  EXPECT_FALSE(defaults.objectForKey("userTel"));
  EXPECT_FALSE(fs::exists(home_)) << "nothing is written before the first change";

  defaults.setObjectForKey("13800138000", "userTel");
  defaults.setObjectForKey(Json::array({"2015-06-01 10:00:00"}), "DateString");
  defaults.setObjectForKey(true, "firstLaunch");
  defaults.setObjectForKey("gone", "removed");
  // A key set and removed before the restart must not come back, so removals are saved as well.
  defaults.removeObjectForKey("removed");
  restart();

  EXPECT_EQ(defaults.stringForKey("userTel"), "13800138000");
  EXPECT_EQ(defaults.objectForKey("DateString"), Json::array({"2015-06-01 10:00:00"}));
  EXPECT_EQ(defaults.objectForKey("firstLaunch"), Json(true));
  EXPECT_FALSE(defaults.objectForKey("removed"));
  EXPECT_EQ(filesIn(home_), std::vector<std::string>{"defaults.json"}) << "no temporary file is left behind";
  // The file is plain JSON keyed by the names passed to setObjectForKey.
  EXPECT_EQ(Json::parse(readFile(file()))["userTel"], "13800138000");
}

// The first save makes the folder, and the levels above it that were missing, for the owner
// only, as an open umask would not; the file stays the owner's alone too.
TEST_F(UserDefaultsTest, TheFolderMadeIsTheOwnersOnlyUnderAnOpenUmask) {
  // With a zero umask nothing trims the modes the store asks for, so the checks below see them
  // exactly.
  const testsupport::ScopedUmask open(0);
  UserDefaults::standard().setObjectForKey("13800138000", "userTel");
  // The parent is the test-name folder, also missing before the save, so it too must be made 0700.
  EXPECT_EQ(testsupport::modeOf(home_.parent_path()), 0700);
  EXPECT_EQ(testsupport::modeOf(home_), 0700);
  EXPECT_EQ(testsupport::modeOf(file()), 0600);
}

TEST_F(UserDefaultsTest, StringForKeyGivesTextsAndNumbersInTextForm) {
  auto& defaults = UserDefaults::standard();
  defaults.setObjectForKey(15, "count");
  defaults.setObjectForKey(Json::object({{"a", 1}}), "object");
  defaults.setObjectForKey("", "empty");
  EXPECT_EQ(defaults.stringForKey("count"), "15");
  EXPECT_EQ(defaults.stringForKey("empty"), "");
  // As textOf does on these cases, the number 15 reads as "15", an empty string stays "", and an
  // object or a missing key gives nullopt.
  EXPECT_FALSE(defaults.stringForKey("object"));
  EXPECT_FALSE(defaults.stringForKey("missing"));
}

TEST_F(UserDefaultsTest, StoringNullRemovesTheKey) {
  auto& defaults = UserDefaults::standard();
  defaults.setObjectForKey("x", "key");
  // nullptr becomes Json null, which removes the key rather than storing null, and the removal
  // survives the restart.
  defaults.setObjectForKey(nullptr, "key");
  restart();
  EXPECT_FALSE(defaults.objectForKey("key"));
}

TEST_F(UserDefaultsTest, DamagedFilesAreKeptAsideAndReadAsEmpty) {
  // One file is cut off mid-text and the other is valid JSON but an array, so both a parse failure
  // and a wrong top-level type count as damage.
  for (const char* damaged : {"{\"userTel\": \"1380", "[1, 2]"}) {
    fs::create_directories(home_);
    writeFile(file(), damaged);
    restart();
    // The capture starts before standard() so it covers both the load and the first save.
    LogCapture log;
    auto& defaults = UserDefaults::standard();
    EXPECT_FALSE(defaults.objectForKey("userTel"));
    defaults.setObjectForKey("139", "userTel");
    EXPECT_TRUE(log.contains("defaults.json")) << "the damage is reported";
  }
  // Both damaged files are still there, each under a name of its own, next to a good file.
  EXPECT_EQ(filesIn(home_), (std::vector<std::string>{"defaults.json", "defaults.json.damaged-1",
                                                      "defaults.json.damaged-2"}));
  // Each damaged file takes the next free number, so the second did not overwrite the first.
  EXPECT_EQ(readFile(home_ / "defaults.json.damaged-1"), "{\"userTel\": \"1380");
  EXPECT_EQ(readFile(home_ / "defaults.json.damaged-2"), "[1, 2]");
  restart();
  // The value saved after the second damage is what a clean start reads.
  EXPECT_EQ(UserDefaults::standard().stringForKey("userTel"), "139");
}

TEST_F(UserDefaultsTest, ChangesFromManyThreadsAllReachTheFile) {
  std::vector<std::thread> writers;
  // Four threads write 25 distinct keys each, so 100 keys in the file means no change was lost
  // between concurrent saves.
  for (int t = 0; t < 4; ++t) {
    writers.emplace_back([t] {
      for (int i = 0; i < 25; ++i) UserDefaults::standard().setObjectForKey(i, std::to_string(t) + "-" + std::to_string(i));
    });
  }
  for (auto& writer : writers) writer.join();
  restart();
  // The key count is taken from the file itself, not only from the reloaded store.
  EXPECT_EQ(Json::parse(readFile(file())).size(), 100u);
  EXPECT_EQ(UserDefaults::standard().objectForKey("3-24"), Json(24));
}

TEST_F(UserDefaultsTest, WithoutAHomeSettingTheFileLivesInTheXdgDataFolder) {
  // The old value is kept so the variable can be put back after the save.
  const char* previous = std::getenv("XDG_DATA_HOME");
  const std::string saved = previous ? previous : "";
  setenv("XDG_DATA_HOME", home_.string().c_str(), 1);
  // An empty home setting counts as none, so the store falls back to its own folder under
  // XDG_DATA_HOME.
  Settings::set("MOVIRA_HOME", "");
  restart();
  UserDefaults::standard().setObjectForKey("1", "k");
  previous ? setenv("XDG_DATA_HOME", saved.c_str(), 1) : unsetenv("XDG_DATA_HOME");
  EXPECT_TRUE(fs::exists(home_ / "movira" / "defaults.json"));
}

// A power cut loses nothing acknowledged: the new text is on the disk before it takes the old
// file's name, and the rename is on the disk before the change returns.
TEST_F(UserDefaultsTest, EachChangeReachesTheDiskBeforeItReturns) {
  // The temporary file carries the writing process's id, which the cleanup test relies on.
  const std::string temp = "defaults.json.tmp-" + std::to_string(getpid());
  // Watching the parent shows the first save: the parent is flushed for the new home folder's
  // entry, then the temporary file, the rename, and the home folder holding the new name.
  DiskJournal::shared().watch(home_.parent_path());
  UserDefaults::standard().setObjectForKey("13800138000", "userTel");
  EXPECT_EQ(DiskJournal::shared().take(),
            (std::vector<std::string>{"fsync .", "fsync home/" + temp,
                                      "rename home/" + temp + " home/defaults.json", "fsync home"}))
      << "the new home folder's entry is flushed first";

  // Once the folder exists a save is only the temporary file's flush, the rename and the home
  // folder's flush.
  DiskJournal::shared().watch(home_);
  UserDefaults::standard().setObjectForKey("13900139000", "userTel");
  EXPECT_EQ(DiskJournal::shared().take(),
            (std::vector<std::string>{"fsync " + temp, "rename " + temp + " defaults.json", "fsync ."}));
}

// Writers killed in the middle of a write leave full copies of the values behind; the next start
// removes them, but never the file of a writer that still runs.
TEST_F(UserDefaultsTest, StartRemovesTheTemporaryFilesOfKilledWriters) {
  // The child exits at once and is reaped, leaving a process id that no longer runs.
  const pid_t killed = fork();
  if (killed == 0) _exit(0);
  ASSERT_GT(killed, 0);
  ASSERT_EQ(waitpid(killed, nullptr, 0), killed);
  // getppid names a live process other than this one, so its temporary file must be left where it
  // is.
  const std::string running = "defaults.json.tmp-" + std::to_string(getppid());

  fs::create_directories(home_);
  writeFile(file(), R"({"userTel": "13800138000"})");
  // This process's own leftover file is removed too, since at start it has no save under way.
  for (const pid_t writer : {killed, getpid()}) {
    writeFile(home_ / ("defaults.json.tmp-" + std::to_string(writer)), R"({"userTel": "13800138000", "x": 1})");
  }
  writeFile(home_ / running, R"({"userTel": "13900139000"})");
  restart();

  // defaults.json wins: the temporary copies, even the one with an extra key, are never read as
  // values.
  EXPECT_EQ(UserDefaults::standard().stringForKey("userTel"), "13800138000");
  EXPECT_EQ(filesIn(home_), (std::vector<std::string>{"defaults.json", running}));
}
