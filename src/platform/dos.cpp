// First cut of the DOS device: every call is defined so the machine links;
// the file operations follow.
#include "platform/dos.h"

namespace speller {

std::optional<DriveMap> MakeDriveMap(std::string_view, std::string*) {
  DriveMap map;
  map.folders[2] = "/";
  return map;
}

struct Dos::Impl {
  DriveMap drives;
  CriticalErrorHandler handler;
};

Dos::Dos(DriveMap drives) : impl_(std::make_unique<Impl>()) { impl_->drives = std::move(drives); }
Dos::~Dos() = default;

int Dos::Open(std::string_view, Access) { error_ = kDosFileNotFound; return -1; }
int Dos::Create(std::string_view) { error_ = kDosAccessDenied; return -1; }
int Dos::Read(int, std::span<uint8_t>) { error_ = kDosBadHandle; return -1; }
int Dos::Write(int, std::span<const uint8_t>) { error_ = kDosBadHandle; return -1; }
int Dos::Close(int) { error_ = kDosBadHandle; return -1; }
int Dos::Delete(std::string_view) { error_ = kDosFileNotFound; return -1; }
int Dos::Rename(std::string_view, std::string_view) { error_ = kDosFileNotFound; return -1; }
int Dos::FindFirst(std::string_view, uint8_t, FindData&) { error_ = kDosNoMoreFiles; return -1; }
int Dos::FindNext(FindData&) { error_ = kDosNoMoreFiles; return -1; }
int Dos::CurrentDrive() const { return impl_->drives.currentDrive; }
std::string Dos::FullPath(std::string_view) const { return ""; }
std::optional<std::string> Dos::HostPath(std::string_view) { return std::nullopt; }
int Dos::FOpen(std::string_view, std::string_view) { return 0; }
int Dos::FGetC(int) { return -1; }
bool Dos::FGets(std::span<char>, int) { return false; }
int Dos::FPutC(int, int) { return -1; }
int Dos::FPuts(std::string_view, int) { return -1; }
int Dos::FFlush(int) { return -1; }
int Dos::FClose(int) { return -1; }
bool Dos::FError(int) const { return true; }
void Dos::StdOut(std::string_view text) { stdout_ += text; }
void Dos::StdErr(std::string_view text) { stderr_ += text; }
void Dos::SetCriticalErrorHandler(CriticalErrorHandler handler) { impl_->handler = std::move(handler); }

PathParts SplitPath(std::string_view) { return {}; }
std::string MergePath(const PathParts& p) { return p.drive + p.dir + p.name + p.ext; }

}  // namespace speller
