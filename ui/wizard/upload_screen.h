// Screen 2, the upload: the user picks the teacher, class and student survey
// exports, and each is copied at once into its working file. The button of
// the next file to upload is green, an uploaded file gets a re-upload button
// in place of its upload button, and Next appears once all three files are
// in place. Clear All starts the screen over.
//
// Each chosen file is checked against its slot before it replaces a working
// file, and its name shows below its button (cut in the middle when long,
// whole in its tooltip); what its copy converted is said across the screen
// below Back and Next.
#pragma once

#include <QPoint>
#include <array>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "model/survey_layout.h"
#include "ui/widgets/screen.h"
#include "ui/wizard/window_context.h"

class QLabel;
class QPushButton;

namespace tessivane {

class UploadScreen : public Screen {
 public:
  UploadScreen(QWidget& window, const WindowContext& context);

  void UploadAction();   // teachers
  void UploadAction2();  // classes
  void UploadAction3();  // students
  void redo_teacher();
  void redo_class();
  void redo_students();
  void clear();

  // Coming back from the student check brings Next back, 50 pixels left of
  // where the third upload puts it.
  void show_next_after_return();
  // From now on the screen asks for this width instead of its contents'
  // width. It fills the window, so nothing visible changes.
  void keep_requested_width(int width);

  // The flags upload_happend1 to upload_happend3: 0 teachers, 1 classes, 2 students.
  bool upload_happend(int file) const { return files_[static_cast<std::size_t>(file)].uploaded; }

  // The message with each working file's name followed by the name of the
  // file the user chose for it ("Teacher_Data.csv (from teachers_2026.csv)"),
  // so that an error found after the upload names the user's own file.
  std::string naming_chosen_files(std::string message) const;

  QPushButton& back() { return *back_; }
  QPushButton& finish2() { return *finish2_; }

  QSize sizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  struct SurveyFile {
    std::string working_file;
    SurveySlot slot;
    const char* upload_line;  // how the upload names the chosen file
    QPoint place;             // of both the upload and the re-upload button
    QPushButton* upload = nullptr;
    QPushButton* reupload = nullptr;
    QLabel* chosen_name = nullptr;        // below the buttons, once a file is in
    std::string chosen_file = {};         // its name, empty before the first copy
    std::vector<std::string> notes = {};  // what its copy converted
    bool uploaded = false;
  };

  void createWidgets();
  void layOut();
  void connectHandlers();

  void upload_file(SurveyFile& file);
  void reupload_file(SurveyFile& file);
  // Copies the file the user picks into the working file, prints the line
  // naming it and shows its name; false when the user cancelled the dialog.
  bool copy_chosen_file(SurveyFile& file, const char* line);
  void show_chosen_name(SurveyFile& file);
  // Every conversion of the files now in, wrapping across the screen.
  void show_conversion_notes();
  void fit_conversion_notes();
  // For a file whose encoding is unclear: shows the first names read in each
  // likely encoding until the user says they are right. The encoding picked,
  // or empty when the user accepted none.
  std::string ask_encoding(const std::filesystem::path& chosen, SurveySlot slot,
                           const std::vector<std::string>& likely);
  void highlight_next_upload();
  bool all_uploaded() const;

  std::filesystem::path folder_;
  std::ostream& console_;
  FileChooser& file_chooser_;
  Alerts& alerts_;
  const HandlerGuard& guard_;
  std::array<SurveyFile, 3> files_;
  QLabel* important_note_ = nullptr;
  QLabel* conversion_notes_ = nullptr;
  QPushButton* start_over_ = nullptr;
  QPushButton* back_ = nullptr;
  QPushButton* finish2_ = nullptr;
  int requested_width_ = 0;  // 0: the contents decide
};

}  // namespace tessivane
