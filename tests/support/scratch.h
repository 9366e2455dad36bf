// Scratch folders for tests: a fresh folder under the system's temporary
// folder, removed with its owner, and a fixture whose tests run inside one.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <optional>
#include <string>

// Makes a fresh folder under the system's temporary folder, left to the caller.
inline std::filesystem::path MakeScratchFolder() {
  std::string tmpl = (std::filesystem::temp_directory_path() / "vord-XXXXXX").string();
  if (!::mkdtemp(tmpl.data())) {
    std::perror("scratch folder");
    std::abort();
  }
  return tmpl;
}

// Whether a scratch folder is the current directory while it lives.
enum class EnterFolder { No, Yes };

class ScratchFolder {
 public:
  explicit ScratchFolder(EnterFolder enter = EnterFolder::Yes) : dir_(MakeScratchFolder()) {
    if (enter == EnterFolder::Yes) {
      old_ = std::filesystem::current_path();
      std::filesystem::current_path(dir_);
    }
  }
  ~ScratchFolder() {
    std::error_code ec;
    if (old_) std::filesystem::current_path(*old_, ec);
    std::filesystem::remove_all(dir_, ec);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& Path() const { return dir_; }
  std::filesystem::path operator/(const std::string& name) const { return dir_ / name; }

#ifdef VORD_DATA_DIR
  // A scratch current directory holding the named files of data/.
  explicit ScratchFolder(std::initializer_list<const char*> data_files) : ScratchFolder() {
    CopyData(data_files);
  }
  // Copies the named files of data/ into the folder.
  void CopyData(std::initializer_list<const char*> names) const {
    for (const char* name : names)
      std::filesystem::copy_file(std::filesystem::path(VORD_DATA_DIR) / name, dir_ / name,
                                 std::filesystem::copy_options::overwrite_existing);
  }
#endif
  // Writes a file of the folder.
  void Put(const std::string& name, const std::string& bytes) const {
    std::ofstream(dir_ / name, std::ios::binary) << bytes;
  }
  // Contents of a file of the folder, empty when missing.
  std::string Get(const std::string& name) const {
    std::ifstream in(dir_ / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

 private:
  std::filesystem::path dir_;
  std::optional<std::filesystem::path> old_;
};

// A fixture whose tests run in a scratch folder as the current directory.
class ScratchDir : public ::testing::Test {
 protected:
  void SetUp() override {
    scratch_.emplace();
    dir_ = scratch_->Path();
  }
  void TearDown() override { scratch_.reset(); }
  void Put(const std::string& name, const std::string& bytes) const { scratch_->Put(name, bytes); }
  std::string Get(const std::string& name) const { return scratch_->Get(name); }

  std::optional<ScratchFolder> scratch_;
  std::filesystem::path dir_;
};
