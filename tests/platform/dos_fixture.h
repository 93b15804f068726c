// A scratch tree of host folders for the Dos tests: C: and D: are folders of
// their own, E: is mapped to a folder that does not exist (an empty floppy
// drive), every other letter is unmapped.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/dos.h"

namespace speller {

class DosTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/dos_test_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    root_ = tmpl;
    std::filesystem::create_directories(root_ + "/c");
    std::filesystem::create_directories(root_ + "/d");
    map_.folders[2] = root_ + "/c";
    map_.folders[3] = root_ + "/d";
    map_.folders[4] = root_ + "/missing";
    map_.currentDrive = 2;
  }
  void TearDown() override { std::filesystem::remove_all(root_); }

  // The machine's DOS over the scratch tree, quiet on the host's streams.
  Dos MakeDos() {
    Dos dos(map_);
    dos.SetEcho(false);
    return dos;
  }
  std::string Host(const std::string& rel) const { return root_ + "/" + rel; }
  void PutHost(const std::string& rel, const std::string& bytes) const {
    std::filesystem::create_directories(std::filesystem::path(Host(rel)).parent_path());
    std::ofstream(Host(rel), std::ios::binary) << bytes;
  }
  std::string GetHost(const std::string& rel) const {
    std::ifstream in(Host(rel), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  bool HostExists(const std::string& rel) const {
    return std::filesystem::exists(std::filesystem::symlink_status(Host(rel)));
  }

  std::string root_;
  DriveMap map_;
};

}  // namespace speller
