// A definition file that vanishes between the batch driver's existence test and its
// load: the load asks the embedded texts (this binary carries none), the missing
// index fails that file, and the batch goes on.

#include <filesystem>
#include <string>
#include <utility>

#include "run_fixture.h"
#include "ui/batch.h"

namespace tesvindo::test {
namespace {

// Removes `victim` as soon as the driver has announced it, after the existence test.
class VanishingView : public FormView {
 public:
  explicit VanishingView(std::string victim) : victim_(std::move(victim)) {}
  void show(FormModel&) override {}
  void processMessages(FormModel& form) override {
    if (form.memo().find(sj(u8"開始「") + victim_) != std::string::npos) {
      std::filesystem::remove(victim_);
    }
  }
  void pause(int) override {}

 private:
  std::string victim_;
};

TEST_F(PipelineRun, FileThatVanishesBeforeItsLoadFailsAndTheBatchGoesOn) {
  const std::string gone = dir.write("gone.txt", sjLines({u8"x"}));
  const std::string next = dir.write(
      "next.txt", sjLines({u8"{: begin-define-export(out.txt) :}", u8"y", u8"{: end :}"}));
  VanishingView view(gone);
  form.setView(&view);
  EXPECT_EQ(sbMain(form, {gone, next}, options()), BatchOutcome::Failed);
  form.setView(nullptr);
  const std::string elapsed = u8s(u8"以上の処理に要した時間はN秒です。\r\n\r\n");
  EXPECT_EQ(withoutSeconds(memo()),
            u8s(u8"開始「") + gone +
                u8s(u8"」\r\nロード処理の実行中 ．．．失敗\r\nfiles リソースが見つかりません\r\n") +
                elapsed + u8s(u8"開始「") + next + u8s(u8"」\r\n") + kMemoDone + elapsed +
                u8s(u8"2件中1件が失敗しました。\r\n"));
  EXPECT_EQ(lit(), 10);
  EXPECT_EQ(dir.read("out.txt"), "y\r\n");
}

}  // namespace
}  // namespace tesvindo::test
