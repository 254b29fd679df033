// Columns of the student survey export, where each request is answered and
// which the file's header names.
#pragma once

namespace tessivane::school_maker {

// Student file columns. 3 to 43 hold choices, 44 and 45 are not read, 46 is
// a free comment.
inline constexpr int kStudentColumns = 47;
inline constexpr int kEnglishColumn = 3;
inline constexpr int kMathColumn = 4;
inline constexpr int kScienceColumn = 5;
inline constexpr int kHistoryColumn = 6;
inline constexpr int kLanguageColumn = 7;
inline constexpr int kPeColumn = 8;
inline constexpr int kFirstElectiveColumn = 9;
inline constexpr int kElectiveColumns = 15;
inline constexpr int kOffRollColumn = 24;
inline constexpr int kSupportColumn = 25;
inline constexpr int kFirstExtraColumn = 26;
inline constexpr int kLastChoiceColumn = 43;
inline constexpr int kGradeColumn = 44;
inline constexpr int kCounselorColumn = 45;
inline constexpr int kCommentColumn = 46;

}  // namespace tessivane::school_maker
