// The texts of the boxes whose pictures the display draws: the Load File
// screen and its boxes, the save and conversion boxes, the quit prompt, the
// help screen and the spell check's dialogs. TIS-620 bytes.
#pragma once
#include <cstddef>
#include <cstdint>

#include "text/tis.h"

namespace speller {

// "พ บ ค ํา ส ะ ก ด ผิ ด": misspelled word found.
inline constexpr uint8_t kTitle[] = {0xBE, 0x20, 0xBA, 0x20, 0xA4, 0x20, 0xED, 0xD2, 0x20, 0xCA, 0x20,
                              0xD0, 0x20, 0xA1, 0x20, 0xB4, 0x20, 0xBC, 0xD4, 0x20, 0xB4, 0x00};
// "แก้ไข": correct it.
inline constexpr uint8_t kEdit[] = {0xE1, 0xA1, 0xE9, 0xE4, 0xA2, 0x00};
// "ข้ามไปและถือว่าคำนี้ถูกต้อง": skip and regard this word as correct.
inline constexpr uint8_t kAccept[] = {0xA2, 0xE9, 0xD2, 0xC1, 0xE4, 0xBB, 0xE1, 0xC5, 0xD0, 0xB6,
                               0xD7, 0xCD, 0xC7, 0xE8, 0xD2, 0xA4, 0xD3, 0xB9, 0xD5, 0xE9,
                               0xB6, 0xD9, 0xA1, 0xB5, 0xE9, 0xCD, 0xA7, 0x00};
// "ข้ามไป": skip.
inline constexpr uint8_t kSkip[] = {0xA2, 0xE9, 0xD2, 0xC1, 0xE4, 0xBB, 0x00};
// "เก็บคำ": store the word.
inline constexpr uint8_t kStore[] = {0xE0, 0xA1, 0xE7, 0xBA, 0xA4, 0xD3, 0x00};

// "เ ก็ บ ค ํา เ ข้ า Personal Dictionary": store the word in the personal dictionary.
inline constexpr uint8_t kPersonalTitle[] = "\xE0 \xA1\xE7 \xBA \xA4 \xED\xD2 \xE0 \xA2\xE9 \xD2 Personal Dictionary";

inline const uint8_t* const kPressText = Tis("\xA1\xB4");  // กด (press)

// The quit prompt: ข้อมูลมีการแก้ไขเปลี่ยนแปลง (the data has been changed),
// ต้องการบันทึกหรือไม่ (do you want to save it?), บันทึก (save), ไม่บันทึก (do
// not save).
inline const uint8_t* const kChangedText = Tis(
    "\xA2\xE9\xCD\xC1\xD9\xC5\xC1\xD5\xA1\xD2\xC3\xE1\xA1\xE9\xE4\xA2\xE0\xBB\xC5\xD5\xE8\xC2"
    "\xB9\xE1\xBB\xC5\xA7");
inline const uint8_t* const kAskSaveText =
    Tis("\xB5\xE9\xCD\xA7\xA1\xD2\xC3\xBA\xD1\xB9\xB7\xD6\xA1\xCB\xC3\xD7\xCD\xE4\xC1\xE8");
inline const uint8_t* const kSaveText = Tis("\xBA\xD1\xB9\xB7\xD6\xA1");
inline const uint8_t* const kDontSaveText = Tis("\xE4\xC1\xE8\xBA\xD1\xB9\xB7\xD6\xA1");

// The maker line: the product and who it is for (โปรแกรมตรวจคำสะกดภาษาไทย
// สำหรับนักเขียน, a Thai spelling checker for writers).
inline const uint8_t* const kMaker =
    Tis("Tarnvalesk  \xE2\xBB\xC3\xE1\xA1\xC3\xC1\xB5\xC3\xC7\xA8\xA4\xD3\xCA\xD0\xA1\xB4\xC0\xD2\xC9"
        "\xD2\xE4\xB7\xC2\xCA\xD3\xCB\xC3\xD1\xBA\xB9\xD1\xA1\xE0\xA2\xD5\xC2\xB9");

struct HelpLine {
  int16_t y, keyColumn;
  const char* key;
  const char* text;
};
inline const HelpLine kHelpLines[] = {
    // จัดเก็บแฟ้มข้อมูล (Save)
    {131, 19, "F2", "\xA8\xD1\xB4\xE0\xA1\xE7\xBA\xE1\xBF\xE9\xC1\xA2\xE9\xCD\xC1\xD9\xC5 (Save)"},
    // อ่านแฟ้มข้อมูลใหม่ (Load) หรือ เลิกตรวจคำสะกด
    {155, 19, "F3",
     "\xCD\xE8\xD2\xB9\xE1\xBF\xE9\xC1\xA2\xE9\xCD\xC1\xD9\xC5\xE3\xCB\xC1\xE8 (Load) \xCB\xC3\xD7\xCD "
     "\xE0\xC5\xD4\xA1\xB5\xC3\xC7\xA8\xA4\xD3\xCA\xD0\xA1\xB4"},
    // เก็บคำเข้า Personal Dictionary
    {181, 19, "F4", "\xE0\xA1\xE7\xBA\xA4\xD3\xE0\xA2\xE9\xD2 Personal Dictionary"},
    // เริ่มต้นตรวจคำสะกด ตั้งแต่ตำแหน่งที่ cursor อยู่
    {206, 19, "F5",
     "\xE0\xC3\xD4\xE8\xC1\xB5\xE9\xB9\xB5\xC3\xC7\xA8\xA4\xD3\xCA\xD0\xA1\xB4 "
     "\xB5\xD1\xE9\xA7\xE1\xB5\xE8\xB5\xD3\xE1\xCB\xB9\xE8\xA7\xB7\xD5\xE8 cursor \xCD\xC2\xD9\xE8"},
    // รหัสของแฟ้มข้อมูลเป็น รหัส เกษตร
    {231, 19, "F9",
     "\xC3\xCB\xD1\xCA\xA2\xCD\xA7\xE1\xBF\xE9\xC1\xA2\xE9\xCD\xC1\xD9\xC5\xE0\xBB\xE7\xB9 \xC3\xCB\xD1\xCA "
     "\xE0\xA1\xC9\xB5\xC3"},
    {261, 18, "F10", "\xE4\xB7\xC2 / English"},  // ไทย / English
};

// The Hercules F5 text: เริ่มต้น/หยุด ตรวจคำสะกด ตั้งแต่ตำแหน่งที่ cursor อยู่ (start or
// stop spell checking from where the cursor is).
inline const char* const kHercF5Text =
    "\xE0\xC3\xD4\xE8\xC1\xB5\xE9\xB9/\xCB\xC2\xD8\xB4 \xB5\xC3\xC7\xA8\xA4\xD3\xCA\xD0\xA1\xB4 "
    "\xB5\xD1\xE9\xA7\xE1\xB5\xE8\xB5\xD3\xE1\xCB\xB9\xE8\xA7\xB7\xD5\xE8 cursor \xCD\xC2\xD9\xE8";
inline constexpr int16_t kHercHelpRows[] = {119, 139, 169, 199, 229, 259};
inline constexpr size_t kHelpF5Line = 3;

// --- The file screens.
inline const uint8_t* const kEscCap = Tis("Esc");
// "ไม่พบแฟ้มข้อมูลนี้ !  กด" (this file was not found! press)
inline const uint8_t* const kFileNotFoundText =
    Tis("\xE4\xC1\xE8\xBE\xBA\xE1\xBF\xE9\xC1\xA2\xE9\xCD\xC1\xD9\xC5\xB9\xD5\xE9 !  \xA1\xB4");
// A UTF-8 file with more characters TIS-620 lacks than room for them:
// "แฟ้มนี้มีอักขระนอกรหัส สมอ. มากเกินกว่าจะเก็บได้" (this file holds more
// characters outside the TIS-620 code than can be kept).
inline const uint8_t* const kTooManyCharactersText = Tis(
    "\xE1\xBF\xE9\xC1\xB9\xD5\xE9\xC1\xD5\xCD\xD1\xA1\xA2\xC3\xD0\xB9\xCD\xA1\xC3\xCB\xD1\xCA "
    "\xCA\xC1\xCD. \xC1\xD2\xA1\xE0\xA1\xD4\xB9\xA1\xC7\xE8\xD2\xA8\xD0\xE0\xA1\xE7\xBA\xE4\xB4\xE9");
// "ฝา drive เปิดอยู่" (the drive door is open)
inline const uint8_t* const kDriveDoorText = Tis("\xBD\xD2 drive \xE0\xBB\xD4\xB4\xCD\xC2\xD9\xE8");
// "ปิดให้เรียบร้อย  แล้วกด      เพื่อยกเลิก" (close it, then press [Esc] to cancel)
inline const uint8_t* const kCloseDoorText = Tis(
    "\xBB\xD4\xB4\xE3\xCB\xE9\xE0\xC3\xD5\xC2\xBA\xC3\xE9\xCD\xC2  \xE1\xC5\xE9\xC7\xA1\xB4      "
    "\xE0\xBE\xD7\xE8\xCD\xC2\xA1\xE0\xC5\xD4\xA1");
inline const uint8_t* const kCloseDoorTextHercules = Tis(
    "\xBB\xD4\xB4\xE3\xCB\xE9\xE0\xC3\xD5\xC2\xBA\xC3\xE9\xCD\xC2 \xE1\xC5\xE9\xC7 \xA1\xB4       "
    "\xE0\xBE\xD7\xE8\xCD\xC2\xA1\xE0\xC5\xD4\xA1");
// "ไม่มี drive ที่ระบุ !  กด" (the drive named does not exist! press)
inline const uint8_t* const kNoSuchDriveText =
    Tis("\xE4\xC1\xE8\xC1\xD5 drive \xB7\xD5\xE8\xC3\xD0\xBA\xD8 !  \xA1\xB4");
// "อ่านแฟ้มข้อมูล" (reading the file)
inline const uint8_t* const kReadingText = Tis("\xCD\xE8\xD2\xB9\xE1\xBF\xE9\xC1\xA2\xE9\xCD\xC1\xD9\xC5");
// "ชื่อแฟ้มข้อมูลที่ต้องการตรวจคำสะกด" (name of the file to spell-check)
inline const uint8_t* const kAskNameText = Tis(
    "\xAA\xD7\xE8\xCD\xE1\xBF\xE9\xC1\xA2\xE9\xCD\xC1\xD9\xC5\xB7\xD5\xE8\xB5\xE9\xCD\xA7\xA1\xD2\xC3"
    "\xB5\xC3\xC7\xA8\xA4\xD3\xCA\xD0\xA1\xB4");
// "เลิกการทำงาน" (quit)
inline const uint8_t* const kQuitText = Tis("\xE0\xC5\xD4\xA1\xA1\xD2\xC3\xB7\xD3\xA7\xD2\xB9");
// The maker line of the Load File screen: "โปรแกรมตรวจคำสะกดภาษาไทย  Tarnvalesk"
// (Thai spelling checker).
inline const uint8_t* const kMakerText = Tis(
    "\xE2\xBB\xC3\xE1\xA1\xC3\xC1\xB5\xC3\xC7\xA8\xA4\xD3\xCA\xD0\xA1\xB4\xC0\xD2\xC9\xD2\xE4\xB7\xC2"
    "  Tarnvalesk");
inline const uint8_t* const kLoadFileText = Tis("Load File");
inline const uint8_t* const kSaveFileText = Tis("Save File");
// "ชื่อแฟ้มข้อมูลที่ตรวจคำสะกดแล้ว" (name of the file after spell checking)
inline const uint8_t* const kSavedNameText = Tis(
    "\xAA\xD7\xE8\xCD\xE1\xBF\xE9\xC1\xA2\xE9\xCD\xC1\xD9\xC5\xB7\xD5\xE8\xB5\xC3\xC7\xA8\xA4\xD3\xCA"
    "\xD0\xA1\xB4\xE1\xC5\xE9\xC7");
// "เขียนแฟ้มข้อมูล" (writing the file)
inline const uint8_t* const kWritingText = Tis("\xE0\xA2\xD5\xC2\xB9\xE1\xBF\xE9\xC1\xA2\xE9\xCD\xC1\xD9\xC5");
// "Error !  รหัสข้อมูลเป็น เกษตร แล้ว  เปลี่ยนอีกไม่ได้" (already Kaset; cannot change again)
inline const uint8_t* const kAlreadyKasetText = Tis(
    "Error !  \xC3\xCB\xD1\xCA\xA2\xE9\xCD\xC1\xD9\xC5\xE0\xBB\xE7\xB9 \xE0\xA1\xC9\xB5\xC3 "
    "\xE1\xC5\xE9\xC7  \xE0\xBB\xC5\xD5\xE8\xC2\xB9\xCD\xD5\xA1\xE4\xC1\xE8\xE4\xB4\xE9");
// "เปลี่ยนรหัสข้อมูล" (changing the data code)
inline const uint8_t* const kConvertingText =
    Tis("\xE0\xBB\xC5\xD5\xE8\xC2\xB9\xC3\xCB\xD1\xCA\xA2\xE9\xCD\xC1\xD9\xC5");
inline const uint8_t* const kLineText = Tis("\xBA\xC3\xC3\xB7\xD1\xB4");  // "บรรทัด" (line)
inline const uint8_t* const kKasetText = Tis("\xE0\xA1\xC9\xB5\xC3");    // "เกษตร" (Kaset)

// --- The spell check.
// ตรวจคำสะกดของบรรทัดที่ (checking the spelling of line ...)
inline const uint8_t* const kProgressText =
    Tis("\xB5\xC3\xC7\xA8\xA4\xD3\xCA\xD0\xA1\xB4\xA2\xCD\xA7\xBA\xC3\xC3\xB7\xD1\xB4\xB7\xD5\xE8");
// ตรวจคำสะกดจบแล้ว (spell checking finished)
inline const uint8_t* const kFinishedText = Tis("\xB5\xC3\xC7\xA8\xA4\xD3\xCA\xD0\xA1\xB4\xA8\xBA\xE1\xC5\xE9\xC7");
// เ ก็ บ ค ํา เ ข้ า Personal Dictionary (store the word in the personal dictionary)
inline const uint8_t* const kStoreWordTitle =
    Tis("\xE0 \xA1\xE7 \xBA \xA4 \xED\xD2 \xE0 \xA2\xE9 \xD2 Personal Dictionary");
// ใช้ .. เลื่อน  กด .. เมื่อจบคำ .. ยกเลิกเก็บคำ (use .. to move, press .. when
// the word ends, .. cancel storing); the gaps hold the arrows and key caps.
inline const uint8_t* const kStoreWordHelp =
    Tis("\xE3\xAA\xE9      \xE0\xC5\xD7\xE8\xCD\xB9    \xA1\xB4          "
        "\xE0\xC1\xD7\xE8\xCD\xA8\xBA\xA4\xD3         \xC2\xA1\xE0\xC5\xD4\xA1\xE0\xA1\xE7\xBA\xA4\xD3");

}  // namespace speller
