// The checker's engine as the machine's resident Thai checker, which the
// editors install with SPELLER_CHECKER=full: F5 then asks it where the
// next stop is. Its word list is Varnix-full.dict beside the executable or
// in the installed data folder.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/engine.h"
#include "engine/word_list.h"
#include "platform/resident_checker.h"

namespace speller {

class EngineService final : public ResidentChecker {
 public:
  bool Open(const std::string& path, std::string* error) {
    if (!words_.Map(path, error)) return false;
    engine_ = std::make_unique<Engine>(words_);
    return true;
  }
  bool NextStop(std::span<const uint8_t> line, size_t from, size_t* start, size_t* length) override {
    engine_->FindStops(line, stops_);
    for (const EngineStop& s : stops_)
      if (s.start + s.length > from) {
        *start = s.start, *length = s.length;
        return true;
      }
    return false;
  }

 private:
  WordList words_;
  std::unique_ptr<Engine> engine_;
  std::vector<EngineStop> stops_;
};

// The service for the executable at hostExe, its word list beside it or in
// installedData (a folder given from the executable's); null with *error
// when the list is in neither or cannot be read.
inline std::unique_ptr<ResidentChecker> MakeEngineService(const std::string& hostExe, const std::string& installedData,
                                                          std::string* error) {
  const std::string dir = hostExe.substr(0, hostExe.rfind('/') + 1);
  std::string path = dir + kEngineDictionaryFileName;
  if (access(path.c_str(), R_OK) != 0 && !installedData.empty())
    path = dir + installedData + "/" + kEngineDictionaryFileName;
  auto service = std::make_unique<EngineService>();
  if (!service->Open(path, error)) return nullptr;
  return service;
}

}  // namespace speller
