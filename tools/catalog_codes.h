// Catalog courses that the students' requests and the demand name by code:
// the grade sequences, the languages and their levels, and the off-roll and
// support classes.
#pragma once

#include <array>

namespace tessivane::school_maker {

// Codes of the grade sequences; 0 where a level has no such course.
inline constexpr std::array<int, 4> kEnglish = {60111, 60121, 60131, 60141};
inline constexpr std::array<int, 4> kHonorsEnglish = {60113, 60123, 60133, 60143};
inline constexpr std::array<int, 5> kMath = {60211, 60221, 60231, 60241, 60251};
inline constexpr std::array<int, 5> kHonorsMath = {0, 60223, 60233, 60243, 60251};
inline constexpr int kCalculusBc = 60255;
inline constexpr std::array<int, 3> kScience = {60311, 60321, 60331};
inline constexpr std::array<int, 3> kHonorsScience = {60313, 60323, 60333};
inline constexpr std::array<int, 4> kApScience = {60315, 60325, 60335, 60341};
inline constexpr int kStatistics = 60263;
inline constexpr int kWorldHistory = 60411, kApWorldHistory = 60413;
inline constexpr int kUsHistory = 60421, kApUsHistory = 60423;
inline constexpr int kGovernment = 60431, kApGovernment = 60433;
inline constexpr int kEconomics = 60432, kApMacroeconomics = 60434;
inline constexpr int kPe9 = 60711, kHealth = 60712, kPe10 = 60721;
inline constexpr int kDirectedStudies = 60811;
inline constexpr int kLateStart = 60910, kEarlyRelease = 60951;
inline constexpr int kPals = 60941, kTeacherAssistant = 60942, kOfficeAide = 60943;
inline constexpr int kStudyHall = 61021, kAcademicTutor = 61023;

struct Language {
  int weight;
  std::array<int, 5> levels;  // level 1 to 5
};

inline constexpr std::array<Language, 7> kLanguages = {{
    {60, {60611, 60621, 60631, 60641, 60651}},
    {20, {60661, 60671, 60681, 60691, 0}},
    {8, {60615, 60625, 60635, 0, 0}},
    {5, {60663, 60673, 0, 0, 0}},
    {6, {60683, 60693, 0, 0, 0}},
    {7, {60645, 60655, 0, 0, 0}},
    {3, {60665, 0, 0, 0, 0}},
}};
inline constexpr std::array<int, 2> kHeritageSpanish = {60613, 60623};

// The run fills short request lists from these; the demand they add has to
// be staffed like any other.
inline constexpr std::array<int, 6> kFillerOffRoll = {60910, 60911, 60912, 60920, 60921, 60922};

}  // namespace tessivane::school_maker
