// A new file written whole beside the name it is to take, which it takes only
// once it is complete and on disk: unnamed where the file system allows it
// (O_TMPFILE), so that even an end nothing can catch (SIGKILL, a power cut)
// leaves nothing behind, and otherwise under a hidden name beside the target,
// which a signal handler that ends the program removes. Both the checked
// files' safe replacement and the second programs' output files are made so.
#pragma once

#include <filesystem>

namespace tarel {

// How the new file takes its name.
enum class NameRule {
  replace,   // over the file of that name, if there is one
  new_name,  // only where there is none: an entry of that name, even one that
             // appears meanwhile, refuses it with EEXIST and is left alone
};

// Where a file of this name is really written: the file itself, or the file
// that a symbolic link of that name points to, followed link by link as the
// system does (so that a link to a file not there yet names that file), so
// that saving through a link keeps the link.
std::filesystem::path link_target(const std::filesystem::path& path);

// The directory that holds the file: "." for a name without one.
std::filesystem::path directory_of(const std::filesystem::path& file);

class NewFile {
 public:
  NewFile() = default;
  ~NewFile() { abandon(); }
  NewFile(const NewFile&) = delete;
  NewFile& operator=(const NewFile&) = delete;

  // Makes the new file in the directory of target, with the permission bits
  // of the regular file that is there (else those of any newly created
  // file); a target to be replaced has its links followed first
  // (link_target). False, with errno set, when the directory takes no new
  // file.
  bool create(const std::filesystem::path& target);
  int fd() const { return fd_; }
  // Between create and the last step, or abandon.
  bool in_progress() const { return fd_ >= 0 || !hidden_.empty(); }

  // The steps that give the complete file its name, in this order; each
  // false, with errno set, when it fails, which leaves the target as it was.
  bool sync();  // the content on disk
  // An unnamed file takes a name: the target's own where there is no file of
  // that name yet, else a hidden one beside it (nothing for a named file).
  bool link(NameRule rule);
  bool close();
  // The hidden name becomes the target's (nothing once it has that name).
  bool move_into_place(NameRule rule);
  // The new name on disk too, in the directory's entries.
  bool sync_directory();

  // All of the steps.
  bool commit(NameRule rule);

  // Closes the file and removes its hidden name, if it has one; the target
  // is left as it was.
  void abandon();

 private:
  int fd_ = -1;
  bool unnamed_ = false;
  std::filesystem::path target_;
  bool target_existed_ = false;
  std::filesystem::path hidden_;  // the hidden name, while it has one
  int slot_ = -1;                 // its place among the names a signal handler removes
};

// Flushes the entries of the file's directory to disk, so that a new name
// there survives a crash; false, with errno set, when the flush fails.
bool sync_directory_of(const std::filesystem::path& file);

// Removes the hidden name of every new file not yet moved into place, with
// async-signal-safe calls only: for a signal handler that ends the program.
void remove_new_files_from_signal_handler();

}  // namespace tarel
