// The editor process on the script host, in a scratch folder: the Load File
// screen, F9 and F2, the quit prompt's save, and a save that fails.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace speller::test {
namespace {

namespace fs = std::filesystem;

class EditorRun {
 public:
  EditorRun() {
    // An 8.3 name: the editor reaches the folder by its DOS name, and a long
    // name's alias would shift as other tests create folders beside it.
    char tmpl[] = "/tmp/FEXXXXXX";
    dir_ = mkdtemp(tmpl) ? tmpl : "";
  }
  ~EditorRun() { fs::remove_all(dir_); }
  void Put(const std::string& rel, const std::string& bytes) {
    fs::create_directories(fs::path(dir_ + "/" + rel).parent_path());
    std::ofstream(dir_ + "/" + rel, std::ios::binary) << bytes;
  }
  std::string Get(const std::string& rel) {
    std::ifstream in(dir_ + "/" + rel, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  std::string Path(const std::string& rel) { return dir_ + "/" + rel; }
  // The exit status of the editor run in the folder with this key script.
  int Run(const std::string& script) {
    Put("SCRIPT.KEY", script);
    const std::string cmd = "cd '" + dir_ + "' && XDG_DATA_HOME='" + dir_ + "' SPELLER_HOST=script SPELLER_SCRIPT=SCRIPT.KEY SPELLER_ENGLISH=off '" +
                            std::string(SPELLER_BUILD_DIR) + "/speller-vga' >/dev/null 2>&1";
    const int r = std::system(cmd.c_str());
    return WIFEXITED(r) ? WEXITSTATUS(r) : -1;
  }

 private:
  std::string dir_;
};

bool EditorBuilt() {
  return fs::exists(std::string(SPELLER_BUILD_DIR) + "/speller-vga") &&
         fs::exists(std::string(SPELLER_BUILD_DIR) + "/Varnix.DCT");
}

TEST(EditorFiles, ListOpenConvertSaveAndLeave) {
  if (!EditorBuilt()) GTEST_SKIP() << "speller-vga and its data are not built";
  EditorRun e;
  e.Put("A.CKU", "\xA3\x80\xF0" "abc\r\n\x1atail");
  // Enter lists the folder, Enter opens its first file; F9, F2; Alt-X on an
  // unchanged document leaves it; Esc at the prompt ends the program.
  EXPECT_EQ(e.Run("key Enter\nkey Enter\nkey F9\nkey F2\nkey Alt-X\nkey Esc\n"), 0);
  EXPECT_EQ(e.Get("A.TVK"), "\xA3\x80\x80" "abc\r\n\x1atail");
  EXPECT_EQ(e.Get("A.CKU"), "\xA3\x80\xF0" "abc\r\n\x1atail");
}

TEST(EditorFiles, ATypedDirectoryThenAltXEnterSaves) {
  if (!EditorBuilt()) GTEST_SKIP() << "speller-vga and its data are not built";
  EditorRun e;
  e.Put("TEXT/ONE.TXT", "one");
  e.Put("TEXT/TWO.TXT", "two");
  // The second name of the list, a letter typed, Alt-X, Enter saves.
  EXPECT_EQ(e.Run("text TEXT\\\nkey Enter\nkey Right\nkey Enter\nkey F10\ntext x\nkey Alt-X\nkey Enter\nkey Esc\n"), 0);
  EXPECT_EQ(e.Get("TEXT/TWO.TVK"), "xtwo\x1a");
  EXPECT_FALSE(fs::exists(e.Path("TEXT/ONE.TVK")));
}

TEST(EditorFiles, AFailedSaveLeavesEveryFile) {
  if (!EditorBuilt()) GTEST_SKIP() << "speller-vga and its data are not built";
  EditorRun e;
  e.Put("DOC.TXT", "text");
  e.Put("DOC.TVK", "previous");
  chmod(e.Path("DOC.TVK").c_str(), 0444);  // the read-only attribute, which DOS honours even for root
  // F2 fails with the error box (Esc); Alt-X, Enter fails again and keeps
  // the document open (Esc); Alt-X, Esc leaves it unsaved; Esc quits.
  EXPECT_EQ(e.Run("text doc.txt\nkey Enter\nkey F10\ntext x\nkey F2\nkey Esc\nkey Alt-X\nkey Enter\nkey Esc\n"
                  "key Alt-X\nkey Esc\nkey Esc\n"),
            0);
  EXPECT_EQ(e.Get("DOC.TVK"), "previous");
  EXPECT_EQ(e.Get("DOC.TXT"), "text");
  int files = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(e.Path(""))) ++files;
  EXPECT_EQ(files, 4) << "DOC.TXT, DOC.TVK, the data folder with PERSDICT and the script only";
}

}  // namespace
}  // namespace speller::test
