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
//   if (!user.Acting()) skip;                  // the system would not switch
//   ... save into a folder of mode 0555 ...    // refused, as for any user
//
// The folders on the way to the files must be open to that user (mkdtemp and
// QTemporaryDir make theirs 0700).

#include <grp.h>
#include <sys/types.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

namespace qd::test {

class NotRoot {
 public:
  static constexpr uid_t kNobody = 65534;

  NotRoot() {
    if (::geteuid() != 0) {
      acting_ = true;
      return;
    }
    const int count = ::getgroups(0, nullptr);
    if (count < 0) return;
    groups_.resize(static_cast<std::size_t>(count));
    if (::getgroups(count, groups_.data()) != count) return;
    gid_ = ::getegid();
    switched_ = true;
    acting_ = ::setgroups(0, nullptr) == 0 && ::setegid(kNobody) == 0 && ::seteuid(kNobody) == 0;
    if (!acting_) Leave();
  }
  ~NotRoot() { Leave(); }
  NotRoot(const NotRoot&) = delete;
  NotRoot& operator=(const NotRoot&) = delete;

  // Whether the process now acts as a user who is not root.
  bool Acting() const { return acting_; }

  // Root again, before the object goes.
  void Leave() {
    if (!switched_) return;
    switched_ = acting_ = false;
    // The user id first: only root may set the group ids back.
    if (::seteuid(0) != 0 || ::setegid(gid_) != 0 || ::setgroups(groups_.size(), groups_.data()) != 0) std::abort();
  }

 private:
  std::vector<gid_t> groups_;
  gid_t gid_ = 0;
  bool switched_ = false;  // the ids were changed and are to be set back
  bool acting_ = false;
};

}  // namespace qd::test
