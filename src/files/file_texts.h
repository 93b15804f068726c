// The texts of the file screens, as zero-terminated TIS-620 bytes.
#pragma once
#include <cstdint>

namespace speller {

inline const uint8_t* TisText(const char* s) { return reinterpret_cast<const uint8_t*>(s); }

inline constexpr uint8_t kEscKey = 27;
inline constexpr uint8_t kEnterKey = 13;
inline constexpr uint8_t kBackspaceKey = 8;

inline const uint8_t* const kEscCap = TisText("Esc");
inline const uint8_t* const kPressText = TisText("\xA1\xB4");  // "กด" (press)
// "ไม่พบแฟ้มข้อมูลนี้ !  กด" (this file was not found! press)
inline const uint8_t* const kFileNotFoundText =
    TisText("\xE4\xC1\xE8\xBE\xBA\xE1\xBF\xE9\xC1\xA2\xE9\xCD\xC1\xD9\xC5\xB9\xD5\xE9 !  \xA1\xB4");
// "ฝา drive เปิดอยู่" (the drive door is open)
inline const uint8_t* const kDriveDoorText = TisText("\xBD\xD2 drive \xE0\xBB\xD4\xB4\xCD\xC2\xD9\xE8");
// "ปิดให้เรียบร้อย  แล้วกด      เพื่อยกเลิก" (close it, then press [Esc] to cancel)
inline const uint8_t* const kCloseDoorText = TisText(
    "\xBB\xD4\xB4\xE3\xCB\xE9\xE0\xC3\xD5\xC2\xBA\xC3\xE9\xCD\xC2  \xE1\xC5\xE9\xC7\xA1\xB4      "
    "\xE0\xBE\xD7\xE8\xCD\xC2\xA1\xE0\xC5\xD4\xA1");
inline const uint8_t* const kCloseDoorTextHercules = TisText(
    "\xBB\xD4\xB4\xE3\xCB\xE9\xE0\xC3\xD5\xC2\xBA\xC3\xE9\xCD\xC2 \xE1\xC5\xE9\xC7 \xA1\xB4       "
    "\xE0\xBE\xD7\xE8\xCD\xC2\xA1\xE0\xC5\xD4\xA1");
// "ไม่มี drive ที่ระบุ !  กด" (the drive named does not exist! press)
inline const uint8_t* const kNoSuchDriveText =
    TisText("\xE4\xC1\xE8\xC1\xD5 drive \xB7\xD5\xE8\xC3\xD0\xBA\xD8 !  \xA1\xB4");
// "อ่านแฟ้มข้อมูล" (reading the file)
inline const uint8_t* const kReadingText = TisText("\xCD\xE8\xD2\xB9\xE1\xBF\xE9\xC1\xA2\xE9\xCD\xC1\xD9\xC5");
// "ชื่อแฟ้มข้อมูลที่ต้องการตรวจคำสะกด" (name of the file to spell-check)
inline const uint8_t* const kAskNameText = TisText(
    "\xAA\xD7\xE8\xCD\xE1\xBF\xE9\xC1\xA2\xE9\xCD\xC1\xD9\xC5\xB7\xD5\xE8\xB5\xE9\xCD\xA7\xA1\xD2\xC3"
    "\xB5\xC3\xC7\xA8\xA4\xD3\xCA\xD0\xA1\xB4");
// "เลิกการทำงาน" (quit)
inline const uint8_t* const kQuitText = TisText("\xE0\xC5\xD4\xA1\xA1\xD2\xC3\xB7\xD3\xA7\xD2\xB9");
// The maker line of the Load File screen: "โปรแกรมตรวจคำสะกดภาษาไทย  Tarnvalesk"
// (Thai spelling checker).
inline const uint8_t* const kMakerText = TisText(
    "\xE2\xBB\xC3\xE1\xA1\xC3\xC1\xB5\xC3\xC7\xA8\xA4\xD3\xCA\xD0\xA1\xB4\xC0\xD2\xC9\xD2\xE4\xB7\xC2"
    "  Tarnvalesk");
inline const uint8_t* const kLoadFileText = TisText("Load File");
inline const uint8_t* const kSaveFileText = TisText("Save File");
// "ชื่อแฟ้มข้อมูลที่ตรวจคำสะกดแล้ว" (name of the file after spell checking)
inline const uint8_t* const kSavedNameText = TisText(
    "\xAA\xD7\xE8\xCD\xE1\xBF\xE9\xC1\xA2\xE9\xCD\xC1\xD9\xC5\xB7\xD5\xE8\xB5\xC3\xC7\xA8\xA4\xD3\xCA"
    "\xD0\xA1\xB4\xE1\xC5\xE9\xC7");
// "เขียนแฟ้มข้อมูล" (writing the file)
inline const uint8_t* const kWritingText = TisText("\xE0\xA2\xD5\xC2\xB9\xE1\xBF\xE9\xC1\xA2\xE9\xCD\xC1\xD9\xC5");
// "Error !  รหัสข้อมูลเป็น เกษตร แล้ว  เปลี่ยนอีกไม่ได้" (already Kaset; cannot change again)
inline const uint8_t* const kAlreadyKasetText = TisText(
    "Error !  \xC3\xCB\xD1\xCA\xA2\xE9\xCD\xC1\xD9\xC5\xE0\xBB\xE7\xB9 \xE0\xA1\xC9\xB5\xC3 "
    "\xE1\xC5\xE9\xC7  \xE0\xBB\xC5\xD5\xE8\xC2\xB9\xCD\xD5\xA1\xE4\xC1\xE8\xE4\xB4\xE9");
// "เปลี่ยนรหัสข้อมูล" (changing the data code)
inline const uint8_t* const kConvertingText =
    TisText("\xE0\xBB\xC5\xD5\xE8\xC2\xB9\xC3\xCB\xD1\xCA\xA2\xE9\xCD\xC1\xD9\xC5");
inline const uint8_t* const kLineText = TisText("\xBA\xC3\xC3\xB7\xD1\xB4");  // "บรรทัด" (line)
inline const uint8_t* const kKasetText = TisText("\xE0\xA1\xC9\xB5\xC3");    // "เกษตร" (Kaset)

}  // namespace speller
