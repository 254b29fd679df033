/*
 * Builds the upload screen's widgets, then drives them through three SurveyFile entries (teachers,
 * classes, students), each holding its working file name, slot, button place and upload state. An
 * upload or re-upload button runs copy_chosen_file, which asks for a file and copies it into the
 * working file, asking the user for an encoding when the copy throws UnclearEncoding, then shows
 * the file's name and conversion notes. upload_file then swaps the upload button for the re-upload
 * button and either greens the first file still missing or, once all three flags are set, shows
 * Next. clear resets the flags, buttons and labels.
 */
#include "ui/wizard/upload_screen.h"

#include <QLabel>
#include <QPushButton>
#include <algorithm>

#include "model/file_bytes.h"
#include "model/import.h"
#include "model/render.h"
#include "model/text_encoding.h"
#include "model/working_copy.h"
#include "model/working_files.h"
#include "ui/widgets/colours.h"
#include "ui/widgets/screen_layout.h"
#include "ui/widgets/widgets.h"
#include "ui/wizard/tripwire.h"

namespace tessivane {

namespace {

constexpr const char* kImportantNote =
    "Please upload Student, Class, and Teacher data csv files. \n"
    "This will be done by pressing the buttons labled 'Upload Teachers', 'Upload Classes', "
    "and 'Upload Students'.\n"
    "The 'Next' button will not appear until all the files are uploaded";

constexpr QPoint kStartOverPlace{250, 150};
constexpr QPoint kBackPlace{10, 200};
// Clear All puts Back here, and there it stays.
constexpr QPoint kBackPlaceAfterClear{0, 200};
constexpr QPoint kNextPlace{500, 200};
constexpr QPoint kNextPlaceAfterReturn{450, 200};

// The chosen file's name stands this far below its button.
constexpr int kChosenNameDrop = 32;
// Chosen names wider than this many pixels are cut in show_chosen_name.
constexpr int kChosenNameWidth = 140;
// What the copies converted is said below Back and Next, across the screen.
constexpr QPoint kNotesPlace{10, 240};

// Indexes into files_, matching the order in which the constructor lists the entries.
constexpr std::size_t kTeachers = 0;
constexpr std::size_t kClasses = 1;
constexpr std::size_t kStudents = 2;

}  // namespace

// createWidgets runs first because layOut and connectHandlers use the widget pointers it sets.
UploadScreen::UploadScreen(QWidget& window, const WindowContext& context)
    : Screen(window, "frametwo"),
      folder_(context.folder),
      console_(context.console),
      file_chooser_(context.file_chooser),
      alerts_(context.alerts),
      guard_(context.guard),
      files_{SurveyFile{kTeacherFile, SurveySlot::kTeachers, "Selected:", {100, 75}},
             SurveyFile{kClassFile, SurveySlot::kClasses, "Selected test:", {250, 75}},
             SurveyFile{kStudentFile, SurveySlot::kStudents, "Selected:", {400, 75}}} {
  createWidgets();
  layOut();
  connectHandlers();
}

void UploadScreen::createWidgets() {
  important_note_ = make_label(*this, "important_note", kImportantNote);
  // Only the teacher button starts green, as the first file to upload.
  files_[kTeachers].upload = make_button(*this, "upload", "Upload Teachers", kPressNext);
  files_[kClasses].upload = make_button(*this, "upload2", "Upload Classes", kOrdinaryButton);
  files_[kStudents].upload = make_button(*this, "upload3", "Upload Students", kOrdinaryButton);
  files_[kTeachers].reupload =
      make_button(*this, "unloadTeach", "Reupload Teachers?", kOrdinaryButton);
  files_[kClasses].reupload =
      make_button(*this, "unloadClass", "Reupload Classes?", kOrdinaryButton);
  files_[kStudents].reupload =
      make_button(*this, "unloadStudents", "Reupload Students?", kOrdinaryButton);
  for (SurveyFile& file : files_) {
    // The object name is the working file name up to its first underscore, plus "_chosen"; a
    // working file named "Teacher_Data.csv" would give "Teacher_chosen". A name with no underscore
    // is used whole, since find returns npos.
    const std::string name = file.working_file.substr(0, file.working_file.find('_')) + "_chosen";
    file.chosen_name = make_label(*this, name.c_str(), "");
    file.chosen_name->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  }
  conversion_notes_ = make_label(*this, "conversion_notes", "");
  // Word wrap lets heightForWidth in fit_conversion_notes return the height of several lines.
  conversion_notes_->setWordWrap(true);
  conversion_notes_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  start_over_ = make_button(*this, "startOver", "Clear All", kOrdinaryButton);
  back_ = make_button(*this, "back", "Back", kOrdinaryButton);
  finish2_ = make_button(*this, "finish2", "Next", kOrdinaryButton);
}

void UploadScreen::layOut() {
  stack(*important_note_);
  for (SurveyFile& file : files_) {
    place_at(*file.upload, file.place);
    // Re-upload buttons, chosen names and notes start off screen and appear only after a
    // successful copy.
    take_off_screen(*file.reupload);
    take_off_screen(*file.chosen_name);
  }
  take_off_screen(*conversion_notes_);
  place_at(*start_over_, kStartOverPlace);
  place_at(*back_, kBackPlace);
  // Next stays hidden until all three files are uploaded.
  take_off_screen(*finish2_);
}

void UploadScreen::connectHandlers() {
  // A chosen file that cannot be read (often a spreadsheet saved in another
  // encoding than UTF-8) is something the user must act on, so it is shown.
  guard_.connect_alerting(*files_[kTeachers].upload, [this] { UploadAction(); });
  guard_.connect_alerting(*files_[kClasses].upload, [this] { UploadAction2(); });
  guard_.connect_alerting(*files_[kStudents].upload, [this] { UploadAction3(); });
  guard_.connect_alerting(*files_[kTeachers].reupload, [this] { redo_teacher(); });
  guard_.connect_alerting(*files_[kClasses].reupload, [this] { redo_class(); });
  guard_.connect_alerting(*files_[kStudents].reupload, [this] { redo_students(); });
  // Clear All is connected with plain connect, unlike the six file buttons.
  guard_.connect(*start_over_, [this] { clear(); });
}

void UploadScreen::UploadAction() { upload_file(files_[kTeachers]); }
void UploadScreen::UploadAction2() { upload_file(files_[kClasses]); }
void UploadScreen::UploadAction3() { upload_file(files_[kStudents]); }
void UploadScreen::redo_teacher() { reupload_file(files_[kTeachers]); }
void UploadScreen::redo_class() { reupload_file(files_[kClasses]); }
void UploadScreen::redo_students() { reupload_file(files_[kStudents]); }

void UploadScreen::upload_file(SurveyFile& file) {
  // A cancelled dialog or a failed copy leaves the screen as it was.
  if (!copy_chosen_file(file, file.upload_line)) return;
  set_background(*file.upload, kOrdinaryButton);
  take_off_screen(*file.upload);
  bug(console_);
  // The re-upload button takes the upload button's place.
  place_at(*file.reupload, file.place);
  // Set before all_uploaded so that this file counts.
  file.uploaded = true;
  // While any file is missing, the first one in teacher, class, student order is greened; after
  // out-of-order uploads, that can be a file listed before this one.
  if (!all_uploaded()) {
    highlight_next_upload();
    return;
  }
  finish2_->setText("Next");
  set_background(*finish2_, kPressNext);
  // Shown at kNextPlace here; returning from the student check uses show_next_after_return
  // instead.
  place_at(*finish2_, kNextPlace);
}

// The uploaded flag and the buttons are left alone; only the working file, the shown name and the
// notes change.
void UploadScreen::reupload_file(SurveyFile& file) {
  // The old working file stays until the new copy is complete, so a
  // cancelled or failed re-upload leaves the uploaded data usable.
  copy_chosen_file(file, "Selected:");
}

// Returns false only when the dialog is cancelled. A copy error propagates as an exception, so the
// name, notes and flag keep their old values.
bool UploadScreen::copy_chosen_file(SurveyFile& file, const char* line) {
  const auto chosen = file_chooser_.choose(*this);
  if (!chosen) return false;
  std::vector<std::string> notes;
  try {
    notes = copy_into_working_file(*chosen, folder_ / file.working_file, file.slot);
  } catch (const UnclearEncoding& unclear) {
    const std::string encoding = ask_encoding(*chosen, file.slot, unclear.likely());
    // When the user accepts none of the likely encodings, the original UnclearEncoding is rethrown
    // to the caller.
    if (encoding.empty()) throw;
    // The second copy uses the confirmed encoding; if it also fails, that error propagates.
    notes = copy_into_working_file(*chosen, folder_ / file.working_file, file.slot, encoding);
  }
  console_line(console_, line, chosen->string());
  // Only the file name, without its folder, is kept for the labels and messages.
  file.chosen_file = chosen->filename().string();
  for (const std::string& note : notes) console_line(console_, file.chosen_file + ": " + note);
  // Replaced rather than appended, so a re-upload shows only its latest copy's conversions.
  file.notes = notes;
  show_chosen_name(file);
  // The notes of all files are rebuilt together, because one label shows all of them.
  show_conversion_notes();
  return true;
}

// A long name is cut in its middle, where names differ least; the tooltip
// holds the whole name and what its copy converted.
void UploadScreen::show_chosen_name(SurveyFile& file) {
  const QString name = QString::fromStdString(file.chosen_file);
  // elidedText cuts the name to kChosenNameWidth pixels in this label's own font.
  file.chosen_name->setText(
      file.chosen_name->fontMetrics().elidedText(name, Qt::ElideMiddle, kChosenNameWidth));
  QString tooltip = name;
  for (const std::string& note : file.notes) tooltip += "\n(" + QString::fromStdString(note) + ")";
  file.chosen_name->setToolTip(tooltip);
  // The label takes the size of the cut text before it is placed.
  file.chosen_name->adjustSize();
  place_at(*file.chosen_name, file.place + QPoint(0, kChosenNameDrop));
}

// The file is read once; the likely encodings are offered in order, and the first one the user
// confirms is returned.
std::string UploadScreen::ask_encoding(const std::filesystem::path& chosen, SurveySlot slot,
                                       const std::vector<std::string>& likely) {
  const std::string bytes = read_file_bytes(chosen, chosen.string(), "cannot read the file");
  for (const std::string& encoding : likely) {
    std::string question = chosen.filename().string() + " is not UTF-8 text. Read as " +
                           encoding_description(encoding) + ", its first names are:\n";
    // The same bytes are decoded under each encoding, for this file's slot.
    for (const std::string& name : names_read_as(bytes, encoding, slot)) question += "\n" + name;
    question += "\n\nAre these names written correctly?";
    if (alerts_.confirm(*this, question)) return encoding;
  }
  return {};
}

void UploadScreen::show_conversion_notes() {
  QStringList lines;
  for (const SurveyFile& file : files_) {
    // A hidden name label marks a file that is not in, either never copied or cleared, so its old
    // notes are left out.
    if (file.chosen_name->isHidden()) continue;
    for (const std::string& note : file.notes)
      lines << QString::fromStdString(file.chosen_file + ": " + note);
  }
  // With no notes, the label is hidden rather than shown empty.
  if (lines.isEmpty()) {
    take_off_screen(*conversion_notes_);
    return;
  }
  conversion_notes_->setText(lines.join('\n'));
  fit_conversion_notes();
}

void UploadScreen::fit_conversion_notes() {
  // Leaves the left margin on both sides, with a minimum of 1 pixel; for example, a 600-pixel-wide
  // screen gives 580.
  const int width = std::max(1, this->width() - 2 * kNotesPlace.x());
  conversion_notes_->setFixedWidth(width);
  // Fixes the height at what the wrapped text needs at that width.
  conversion_notes_->setFixedHeight(conversion_notes_->heightForWidth(width));
  conversion_notes_->move(kNotesPlace);
  // Raised so that the notes draw over widgets that share their area.
  conversion_notes_->raise();
  conversion_notes_->show();
}

void UploadScreen::resizeEvent(QResizeEvent* event) {
  Screen::resizeEvent(event);
  // The null check covers a resize before the label exists; hidden notes are not refitted.
  if (conversion_notes_ && conversion_notes_->isVisible()) fit_conversion_notes();
}

std::string UploadScreen::naming_chosen_files(std::string message) const {
  for (const SurveyFile& file : files_) {
    // Skips files with no chosen name, or whose chosen name equals the working file name, since
    // there is nothing to add.
    if (file.chosen_file.empty() || file.chosen_file == file.working_file) continue;
    const std::string named = file.working_file + " (from " + file.chosen_file + ")";
    // The next search starts after the inserted text, which itself contains the working file name,
    // so it is never matched again; "Teacher_Data.csv is empty" with "t.csv" chosen becomes
    // "Teacher_Data.csv (from t.csv) is empty".
    for (std::size_t at = message.find(file.working_file); at != std::string::npos;
         at = message.find(file.working_file, at + named.size())) {
      message.replace(at, file.working_file.size(), named);
    }
  }
  return message;
}

void UploadScreen::highlight_next_upload() {
  // Teacher, class, student order; the first file not uploaded is greened and put back in place.
  const auto next = std::find_if(files_.begin(), files_.end(),
                                 [](const SurveyFile& file) { return !file.uploaded; });
  if (next == files_.end()) return;
  set_background(*next->upload, kPressNext);
  place_at(*next->upload, next->place);
}

bool UploadScreen::all_uploaded() const {
  return std::all_of(files_.begin(), files_.end(),
                     [](const SurveyFile& file) { return file.uploaded; });
}

// Flags and buttons return to their starting state, except that Back moves to kBackPlaceAfterClear
// and Next stays hidden; working files and each entry's chosen name and notes are kept.
void UploadScreen::clear() {
  console_line(console_, "All files cleared");
  for (SurveyFile& file : files_) take_off_screen(*file.reupload);
  for (SurveyFile& file : files_) take_off_screen(*file.upload);
  for (SurveyFile& file : files_) take_off_screen(*file.chosen_name);
  take_off_screen(*conversion_notes_);
  take_off_screen(*back_);
  take_off_screen(*finish2_);
  // As at the start, only the teacher button is green.
  set_background(*files_[kTeachers].upload, kPressNext);
  set_background(*files_[kClasses].upload, kOrdinaryButton);
  set_background(*files_[kStudents].upload, kOrdinaryButton);
  for (SurveyFile& file : files_) place_at(*file.upload, file.place);
  place_at(*back_, kBackPlaceAfterClear);
  for (SurveyFile& file : files_) file.uploaded = false;
}

void UploadScreen::show_next_after_return() { place_at(*finish2_, kNextPlaceAfterReturn); }

void UploadScreen::keep_requested_width(int width) {
  requested_width_ = width;
  // updateGeometry makes the layout ask sizeHint again.
  updateGeometry();
}

QSize UploadScreen::sizeHint() const {
  QSize hint = Screen::sizeHint();
  // Zero or less leaves the contents' width.
  if (requested_width_ > 0) hint.setWidth(requested_width_);
  return hint;
}

}  // namespace tessivane
