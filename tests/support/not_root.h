#pragma once
// The process acting as a user who is not root, for the life of the object:
// root may create files in any folder whatever its mode, so a folder the
// user may not write can be tried only by someone else. A process running
// as root takes user and group 65534 (nobody) as its effective ids, which
// every permission check uses, and no supplementary groups; its real ids
// stay root's, so it becomes root again afterwards. A process that is not
// root already stays as it is.
//
//   test::NotRoot user;
//   if (!user.Acting()) skip, giving user.Why();   // the system would not switch
//   ... save into a folder of mode 0555 ...        // refused, as for any user
//
// Some systems let root switch to nobody only in part, or not at all: a user
// namespace that maps root alone (unshare -U -r, rootless containers) refuses
// setgroups and knows no id 65534. Each id is set back only where it was
// changed, so a refusal to switch leaves the process exactly as it was: a
// test that cannot act skips, giving Why(). A refusal to switch back ends
// the test program at once, naming the call: the tests after it must never
// run on as the wrong user, where they would pass or fail for that alone.
//
// The folders on the way to the files must be open to that user (mkdtemp and
// QTemporaryDir make theirs 0700). The temporary folder itself may not be: a
// TMPDIR of mode 0700, as a private one per user is, closes everything in it
// to every other user. Name the test's folder, and the object does not act
// (Why() says so) where that user cannot reach it, rather than have the test
// fail, or pass by chance, on a refusal it never meant to try.
//
//   test::NotRoot user(folder);

#include <fcntl.h>
#include <grp.h>
#include <sys/types.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace qd::test {

class NotRoot {
 public:
  static constexpr uid_t kNobody = 65534;

  explicit NotRoot(const std::string& mustReach = std::string()) {
    Switch();
    // By the effective ids, the ones just changed (access() asks the real).
    if (acting_ && !mustReach.empty() && ::faccessat(AT_FDCWD, mustReach.c_str(), X_OK, AT_EACCESS) != 0) {
      const int error = errno;
      why_ = "cannot act as a user who is not root here: that user cannot reach " + mustReach + " (" +
             std::strerror(error) + "; is the temporary folder closed to other users?)";
      Leave();
    }
  }
  ~NotRoot() { Leave(); }
  NotRoot(const NotRoot&) = delete;
  NotRoot& operator=(const NotRoot&) = delete;

  // Whether the process now acts as a user who is not root.
  bool Acting() const { return acting_; }

  // Why it does not: the call the system refused and its reason.
  const std::string& Why() const { return why_; }

  // Root again, before the object goes: each id that was changed is set back,
  // the user id first, since only root may set the group ids.
  void Leave() {
    acting_ = false;
    if (uidChanged_) Restore(::seteuid(0), "seteuid(0)", uidChanged_);
    if (gidChanged_) Restore(::setegid(gid_), "setegid", gidChanged_);
    if (groupsChanged_) Restore(::setgroups(groups_.size(), groups_.data()), "setgroups", groupsChanged_);
  }

 private:
  void Switch() {
    if (::geteuid() != 0) {
      acting_ = true;
      return;
    }
    const int count = ::getgroups(0, nullptr);
    if (count < 0) {
      Refused("getgroups");
      return;
    }
    groups_.resize(static_cast<std::size_t>(count));
    if (::getgroups(count, groups_.data()) != count) {
      Refused("getgroups");
      return;
    }
    gid_ = ::getegid();
    if (::setgroups(0, nullptr) != 0) {
      Refused("setgroups");
      return;
    }
    groupsChanged_ = true;
    if (::setegid(kNobody) != 0) {
      Refused("setegid(65534)");
      return;
    }
    gidChanged_ = true;
    if (::seteuid(kNobody) != 0) {
      Refused("seteuid(65534)");
      return;
    }
    uidChanged_ = true;
    acting_ = true;
  }

  void Refused(const char* call) {
    const int error = errno;  // before anything else can set it
    why_ = std::string("cannot act as a user who is not root here: ") + call + " was refused (" +
           std::strerror(error) + ")";
    Leave();
  }

  // The result of one call that sets an id back: the id counts as root's
  // again, or the program stops here.
  static void Restore(int result, const char* call, bool& changed) {
    if (result == 0) {
      changed = false;
      return;
    }
    const int error = errno;
    std::fprintf(stderr, "cannot become root again: %s was refused (%s); stopping the tests\n", call,
                 std::strerror(error));
    // _Exit flushes nothing: what the test printed so far must not be lost.
    std::fflush(nullptr);
    std::_Exit(EXIT_FAILURE);
  }

  std::vector<gid_t> groups_;
  gid_t gid_ = 0;
  bool groupsChanged_ = false;
  bool gidChanged_ = false;
  bool uidChanged_ = false;
  bool acting_ = false;
  std::string why_;
};

}  // namespace qd::test
