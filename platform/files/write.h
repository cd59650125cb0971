// Writing the files the program makes: every path checked before anything is
// created, every write and close checked, each file whole or absent. A full
// disk can be simulated for the tests.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// Whether `path` can be made: its folder exists and takes new files, and it is not a folder.
bool CheckWritable(const std::string& path, std::string& reason);
bool SameFile(const std::string& a, const std::string& b);  // two names of one file

// A file written as the run goes (the frame trace, the recording), in place so that a run cut
// short keeps what came before. After the first failed write it takes nothing more and is
// removed: what remains is whole or absent.
class StreamedFile {
 public:
  StreamedFile() = default;
  ~StreamedFile();
  StreamedFile(const StreamedFile&) = delete;
  StreamedFile& operator=(const StreamedFile&) = delete;

  bool Create(const std::string& path, std::string& reason);  // empties or makes it
  bool IsOpen() const { return fd_ >= 0; }
  void Append(std::string_view text);  // kept until the next Flush
  bool Flush();                        // writes what was appended; false once anything failed
  bool Close();                        // flushes and closes; false when anything failed
  const std::string& Failure() const { return failure_; }  // why it failed; empty while fine

 private:
  void Fail(const char* what, int error);

  int fd_ = -1;
  std::string path_;
  std::string pending_;
  std::string failure_;
};

// Writes every byte to fd, through the simulated disk below; false with errno set.
bool WriteAll(int fd, std::string_view bytes);

// Simulates a disk that fills after `bytes` more bytes written through this layer: writes then
// fail with "No space left on device". A negative count ends the simulation.
void SimulateFullDisk(int64_t bytes);

}  // namespace platform
