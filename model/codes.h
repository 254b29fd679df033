// Course codes: five-digit texts such as "60144" whose single digit positions
// switch special handling on. A code may be held as a text or as an integer;
// two codes are the same when their plain forms are the same text, so the
// integer 60144 and the text "60144" are one code, while a code that was read
// as a real ("60144.0") equals no five-digit code.
//
// Positions count characters of the plain form from 0; a position beyond the
// end of a short code reads as no character, so every test below is simply
// false for it.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "model/cell_value.h"

namespace tessivane {

// The text by which a code is compared: its plain form.
std::string code_text(const CellValue& code);
bool same_code(const CellValue& a, const CellValue& b);
bool same_code_text(const CellValue& a, std::string_view b);

// True when the text holds at least one character and every character is a
// digit (any script's digits count, as in a spreadsheet export).
bool is_all_digits(std::string_view text);

// Characters [from, to) of a code, counted in characters, not bytes.
std::string code_slice(std::string_view code, std::size_t from, std::size_t to);
bool code_starts_with(std::string_view code, std::string_view prefix);

// A teacher's prep entry: never a class section, placed in the period that
// its fifth digit names.
bool is_prep_code(std::string_view code);
// The period, from 0, that a prep's fifth digit (1 to 5) places it in; none
// for a code that is no prep or whose fifth digit names no period.
std::optional<int> prep_period(std::string_view code);
// A prep whose fifth digit is 6: it takes whichever period of its trimester
// its teacher still has free.
bool is_free_period_prep(std::string_view code);
// A course; a teacher stays only when one of these is requested.
bool is_course_code(std::string_view code);
// Off-roll sections go to the first, the last or every period of a trimester.
bool is_off_roll_code(std::string_view code);
// Counted as met for the teacher without being scheduled.
bool earns_teacher_credit_unscheduled(std::string_view code);
// Classes that are never dropped for lack of requests.
bool is_never_small(std::string_view code);
// Classes whose sections are computed from the full capacity.
bool needs_no_head_room(std::string_view code);
// The academic tutor class (kAcademicTutorCode), however the code was read.
bool is_tutor_code(std::string_view code);
// Classes whose seats need no teacher of their own: off-roll classes and the
// academic tutor class.
bool needs_no_teacher(std::string_view code);
// Entries whose period their code fixes, so that nothing moves them: a prep
// other than a free-period one, an off-roll section, the tutor section.
bool period_fixed_by_code(std::string_view code);

// Department numbers, digits [1:3] of a code. Only the off-roll number is
// consulted; the others document the numbering.
inline constexpr std::string_view englishNum = "01";
inline constexpr std::string_view mathNum = "02";
inline constexpr std::string_view sciNum = "03";
inline constexpr std::string_view historyNum = "04";
inline constexpr std::string_view vapaNum = "05";
inline constexpr std::string_view worldLangNum = "06";
inline constexpr std::string_view physEdNum = "07";
inline constexpr std::string_view directStudNum = "08";
inline constexpr std::string_view offRollPALsNum = "09";
inline constexpr std::string_view academicNum = "10";
inline constexpr std::string_view pltwNum = "11";

// Department prefixes run from "600" to "619".
inline constexpr int kFirstDepartmentPrefix = 600;
inline constexpr int kLastDepartmentPrefix = 619;

// The filler that request repair adds to short lists; it always counts as met.
inline constexpr std::string_view kFillerCode = "61021";
// The academic tutor class: one section of it stands in every cell.
inline constexpr std::int64_t kAcademicTutorCode = 61023;
inline constexpr std::string_view kAcademicTutorName = "Academic Tutor";
inline constexpr std::string_view kAcademicTutorTeacher = "A teacher that you will tutor for";
// Not counted as met for a teacher unless it is scheduled.
inline constexpr std::string_view kUncreditedCode = "61007";
// What request repair draws from, in this order.
inline constexpr std::array<std::string_view, 10> kFillerPool = {
    "60910", "60911", "60912", "60920", "60921", "60922", "61021", "61021", "61021", "61021"};

// A section that no teacher could take.
inline constexpr std::string_view kNoTeacher = "No Teacher";

// Teacher request codes that placement recognises.
inline constexpr std::string_view kNoRequest = "20";
inline constexpr std::string_view kWantsClassDuringPrep = "21";
inline constexpr std::string_view kWantsOtherTeachersClass = "22";
inline constexpr std::string_view kWantsSamePeriodAllYear = "23";
inline constexpr std::string_view kWantsBackToBack = "24";

}  // namespace tessivane
