// A write-only device for Qt's PDF writer that keeps the system's reason
// when a write fails. Through a QFile the writer's failed writes on a full
// disk come back as "Unknown error"; here the error number of the failed
// write is kept, so the message says "No space left on device".
#pragma once

#include <QIODevice>
#include <filesystem>
#include <string>

namespace tessivane {

class FileSink : public QIODevice {
 public:
  // Creates or empties the file; opened() says whether that worked.
  explicit FileSink(const std::filesystem::path& file);
  ~FileSink() override;
  FileSink(const FileSink&) = delete;
  FileSink& operator=(const FileSink&) = delete;

  bool opened() const { return descriptor_ >= 0; }
  bool isSequential() const override { return true; }

  // Writes out what is buffered and closes the file; false when any write
  // (or the close) failed.
  bool finish();

  // Why the first failure happened ("No space left on device"), or empty.
  const std::string& failure() const { return failure_; }

 protected:
  qint64 readData(char* data, qint64 size) override;
  qint64 writeData(const char* data, qint64 size) override;

 private:
  bool write_out();
  void fail_with(int error_number);

  int descriptor_ = -1;
  std::string buffer_;
  std::string failure_;
};

}  // namespace tessivane
