// The program's files, every operation checked at once: a failure ends the
// program with the runtime error report (the system's error mapped to the
// program's number, see error_numbers.h). Reading, seeking, writing and
// closing are in checked_file.cpp; replacing a file whole, in
// file_replacement.cpp.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "console/console.h"
#include "files/error_numbers.h"
#include "files/file_directory.h"
#include "files/file_faults.h"
#include "files/new_file.h"

namespace tarel {

// Where a failure is reported from: the segment names the file, the offset the
// operation, so "Runtime error 002 at 0001:0001." is a failed open of doubles.dat.
namespace file_ids {
inline constexpr std::uint16_t catalogue = 1;
inline constexpr std::uint16_t settings = 2;
inline constexpr std::uint16_t list = 3;
}  // namespace file_ids

class CheckedFile : private Unfinished {
 public:
  // name: the file's name in the directory (also what its planned faults
  // match on). The console reports a failure and ends the program, and holds
  // a replacement under way so that the program's end undoes it.
  CheckedFile(Console& console, FileDirectory& directory, std::string name, std::uint16_t file_id);
  ~CheckedFile();  // closes silently if still open (only on the way out of an error)
  CheckedFile(const CheckedFile&) = delete;
  CheckedFile& operator=(const CheckedFile&) = delete;

  // Only a regular file opens: a directory, a FIFO, a socket or a device of
  // the file's name gives 5, and opening never waits (a FIFO with no writer
  // would hold the program for good).
  //
  // A file opened only for reading is read ahead in blocks, so that reading
  // a catalogue record by record does not cost a system call per record; each
  // read_exact is still checked on its own (planned faults, a short record).
  void open_for_reading();
  void open_for_update();  // reading and writing, never creates
  void seek(std::uint64_t offset);
  void read_exact(void* buffer, std::size_t size);  // fewer bytes: error 100
  void write_all(const void* buffer, std::size_t size);
  // Flushes what was written to disk (fsync).
  void sync();
  void close();
  bool is_open() const { return fd_ >= 0; }

  // Replacing a file without risking the one it replaces: the new content
  // goes to a file of its own in the same directory, unnamed where the file
  // system allows it (so that even a SIGKILL leaves nothing behind), which
  // takes the file's name only once it is complete and on disk; the
  // directory is then flushed too. Whatever fails on the way (a full disk, a
  // write error, the program ending in the middle), the old file stays as it
  // was and nothing of the new one is left. Planned faults match the file's
  // own name for every step.
  //
  // Where the rename would not do, the file is written in place instead:
  // the directory takes no new file (a writable file in a read-only
  // directory), or does not let the rename take the file's place (an
  // append-only directory, a sticky one for a file that is not ours), or a
  // new file would not be what the old one is (a file of more than one hard
  // link, of another owner or group, or with its set-user-ID or
  // set-group-ID bit). The new bytes go over the old ones, the file takes
  // its new length once they are all written, its set-ID bits (which the
  // system clears on a write by anyone but root) are set again where the
  // owner may, and it is flushed to disk.
  // The old bytes are kept in memory meanwhile, and what was written over
  // is put back if anything fails before the end or the program ends in the
  // middle, a signal included (unless the file could not be read: a
  // write-only file is then left as far as it was written).
  //
  // A symbolic link of the file's name is followed to the file it names,
  // which is replaced or created; the link stays.
  //
  // Fails as creating the file afresh would, and changes nothing, opens
  // nothing: an existing file must be a regular file and writable (a
  // read-only one gives 5, a device or a FIFO 5), and if it does not exist
  // the directory must take a new file (a read-only one gives 5).
  void check_replaceable();
  // Creates the new file or opens the file to write in place (open);
  // write_all then writes to it.
  void begin_replacement();
  // Flushes the new content to disk and closes it (close), then gives it
  // the file's name (rename). The replacement keeps the old file's
  // permission bits.
  void commit_replacement();

  const std::string& name() const { return name_; }
  std::filesystem::path path() const { return directory_.path / name_; }
  Console& console() { return console_; }

  // Ends the program for a failed operation with its error number.
  [[noreturn]] void fail(FileOp op, ErrorNumber error_number);

 private:
  void open_with(int flags, FileOp op);
  // The error number planned for this operation on this file, or 0.
  int planned(FileOp op);
  // Fails as planned for the operation, if a failure is planned for it.
  void fail_if_planned(FileOp op);
  void begin_in_place();
  // Around each write: how far a file written in place differs from the old.
  void note_writing(std::size_t size);
  void note_written(std::size_t size);
  // Undoes a replacement not yet committed: removes the temporary file, or
  // puts the old bytes back into a file written in place. Also what the
  // program's end does with a replacement still under way.
  void abandon() override;

  // Fills the read-ahead block; false at the end of the file.
  bool read_ahead();

  Console& console_;
  FileDirectory& directory_;
  std::string name_;
  std::uint16_t file_id_;
  int fd_ = -1;
  bool reads_ahead_ = false;
  std::vector<char> ahead_;  // bytes read from the file and not yet taken
  std::size_t ahead_next_ = 0;
  std::size_t ahead_end_ = 0;
  NewFile new_file_;  // the new file of a replacement through a rename
  std::filesystem::path target_;
  std::uint64_t written_ = 0;      // bytes written since the replacement began
  bool in_place_ = false;          // the rename would not do
  bool writing_in_place_ = false;  // set while the file is being rewritten
  bool has_old_bytes_ = false;
  std::string old_bytes_;  // the file as it was, to put back
};

// Undoes the replacement under way, if any, with async-signal-safe calls
// only: removes a new file's hidden name, or puts the old bytes back over what was
// written over in place. For a signal handler that ends the program.
void abandon_replacement_from_signal_handler();

}  // namespace tarel
