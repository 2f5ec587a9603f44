/*
 * Runs conversion jobs on one thread or several and reports them strictly in job order. Workers
 * take the next index under a mutex, convert without it and store the result in that job's place;
 * the calling thread collects the places from first to last. Reports, questions, the tally and the
 * progress bar belong to the calling thread alone, which is why they need no lock. On a request to
 * stop, no further job is taken, but jobs already taken are still finished and reported.
 */
#include "cli/batch_run.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

#include "cli/job_messages.h"
#include "cli/terminal_progress.h"
#include "platform/interrupts.h"

namespace {

// Where a question about an existing output can come up, how far the workers may run ahead of
// the job being reported, in jobs per worker: bounds the new files (each an open file) held
// while a question waits for its answer. Without questions none is held and workers never wait.
constexpr std::size_t kLeadPerWorker = 4;
// The longest the reporting thread sleeps before it looks for a request to stop and redraws the
// bar.
constexpr auto kPollInterval = std::chrono::milliseconds(50);

bool Interrupted() {
    return platform::PendingInterrupt() != platform::Interrupt::kNone;
}

// Only the first character after blanks counts: "  yes" and "Y" agree, while an empty or blank
// line means no.
bool IsYes(const std::string& line) {
    const auto first = line.find_first_not_of(" \t");
    return first != std::string::npos && (line[first] == 'y' || line[first] == 'Y');
}

// Serves one run. It holds references to the jobs, settings, device and streams, so these have to
// outlive it.
class CBatch {
  public:
    CBatch(const std::vector<ConversionJob>& jobs, const BatchSettings& settings,
           const CMidiDevice& device, std::istream& answers, std::ostream& err)
        : jobs_(jobs),
          settings_(settings),
          device_(device),
          answers_(answers),
          err_(err),
          results_(jobs.size()) {
        // A single file is done before a bar could tell anything.
        if (settings_.progressBar && jobs_.size() > 1) {
            progress_.emplace(err_, settings_.terminalWidth);
        }
    }

    int Run() {
        // A setting of 0 or less still gives one worker, and there are never more workers than
        // jobs: 8 for 3 files makes 3. No jobs gives 0, which takes the in-order path and does
        // nothing there.
        const std::size_t workerCount =
            std::min(jobs_.size(), static_cast<std::size_t>(std::max(settings_.jobs, 1)));
        if (workerCount <= 1) {
            RunInOrder();
        } else {
            RunInParallel(workerCount);
        }
        if (progress_) {
            progress_->Clear();
        }
        if (jobs_.size() > 1 && !settings_.quiet) {
            err_ << kProgramName << ": " << TallyText(tally_) << '\n';
        }
        // An interruption decides the exit status even when jobs failed as well.
        if (Interrupted()) {
            err_ << kProgramName << ": interrupted\n";
            err_.flush();
            return platform::InterruptExitStatus(platform::PendingInterrupt());
        }
        err_.flush();
        return tally_.failed > 0 ? kExitFailure : kExitSuccess;
    }

  private:
    void RunInOrder() {
        // One workspace serves all jobs of a thread in turn; each parallel worker has its own, so
        // none is shared between threads.
        JobWorkspace workspace;
        for (std::size_t i = 0; i < jobs_.size() && !Interrupted(); ++i) {
            ShowProgress(i);
            Report(i, RunJobSafely(jobs_[i], device_, settings_.job, workspace));
        }
    }

    void RunInParallel(std::size_t workerCount) {
        std::vector<std::thread> workers;
        workers.reserve(workerCount);
        for (std::size_t w = 0; w < workerCount; ++w) {
            workers.emplace_back([this, workerCount] { Work(workerCount); });
        }
        for (std::size_t i = 0; i < jobs_.size(); ++i) {
            std::optional<JobResult> result = Await(i);
            if (!result) {
                break;  // stopped: no worker took this job
            }
            Report(i, std::move(*result));
        }
        {
            // Set under the lock, as a worker could otherwise test the flag, miss the change and
            // fall asleep after the notification. The joins below would then wait forever.
            const std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        roomFreed_.notify_all();
        for (std::thread& worker : workers) {
            worker.join();
        }
    }

    void Work(std::size_t workerCount) {
        platform::ShieldThreadFromInterrupts();
        // With questions possible, 3 workers may be 12 jobs ahead: jobs 0 to 11 can start at once,
        // and job 12 waits until job 0 is reported. Otherwise the lead is the whole list and the
        // wait below never blocks.
        const std::size_t lead = settings_.job.canAsk ? kLeadPerWorker * workerCount : jobs_.size();
        JobWorkspace workspace;
        for (;;) {
            std::size_t index = 0;
            {
                std::unique_lock lock(mutex_);
                roomFreed_.wait(lock, [&] {
                    return stopping_ || next_ >= jobs_.size() || next_ < reported_ + lead;
                });
                if (stopping_ || next_ >= jobs_.size() || Interrupted()) {
                    return;
                }
                // Taken and advanced under the lock, so each job goes to exactly one worker and
                // everything below next_ has been taken.
                index = next_++;
            }
            // Runs without the lock; holding it here would make the workers convert one at a time.
            JobResult result = RunJobSafely(jobs_[index], device_, settings_.job, workspace);
            {
                const std::lock_guard lock(mutex_);
                results_[index] = std::move(result);
            }
            resultReady_.notify_one();  // only the reporting thread waits for results
        }
    }

    // The result of job `index` once a worker has it; none when the run stopped before any
    // worker took the job.
    std::optional<JobResult> Await(std::size_t index) {
        std::unique_lock lock(mutex_);
        for (;;) {
            // Looked at before the request to stop, so a job that did finish is reported even
            // after Ctrl-C.
            if (results_[index]) {
                std::optional<JobResult> result = std::move(results_[index]);
                results_[index].reset();
                return result;
            }
            if (Interrupted()) {
                stopping_ = true;
                roomFreed_.notify_all();
                // With stopping_ set, no worker will take this job any more. A job below next_ is
                // in a worker's hands, and its result is still waited for.
                if (index >= next_) {
                    return std::nullopt;
                }
            }
            // Drawing goes on without the lock, so a slow terminal does not hold up the workers.
            lock.unlock();
            ShowProgress(index);
            lock.lock();
            // The result may have come while the lock was free, its notification unheard; without
            // this test the thread would sleep a full interval for nothing.
            if (!results_[index]) {
                resultReady_.wait_for(lock, kPollInterval);
            }
        }
    }

    void Report(std::size_t index, JobResult result) {
        const ConversionJob& job = jobs_[index];
        // Questions are settled here, in job order and on one thread, so two can never be on
        // screen together.
        if (result.outcome == JobOutcome::kAwaitingAnswer) {
            result = Answer(job, std::move(result));
        }
        tally_.Add(result.outcome);
        const std::string text = JobReportText(job, result, settings_.quiet);
        if (!text.empty()) {
            // The bar has to go before the text is written; it is drawn again at the end of this
            // method.
            if (progress_) {
                progress_->Clear();
            }
            err_ << text;
            err_.flush();
        }
        if (settings_.job.canAsk) {
            {
                const std::lock_guard lock(mutex_);
                // Moves the workers' limit on by one job, and only after the answer, so an open
                // question holds them at their lead.
                reported_ = index + 1;
            }
            roomFreed_.notify_all();
        }
        ShowProgress(index + 1);
    }

    JobResult Answer(const ConversionJob& job, JobResult waiting) {
        if (progress_) {
            progress_->Clear();
        }
        std::string line;
        bool yes = false;
        if (!Interrupted()) {
            err_ << ReplaceQuestionText(job);
            err_.flush();
            // A request to stop that arrives during the question overrules a yes.
            yes = std::getline(answers_, line) && IsYes(line) && !Interrupted();
            // At the end of input no Enter was typed, so the cursor is still on the question's
            // line.
            if (!answers_) {
                err_ << '\n';
            }
        }
        // Without a yes, including when no question was put, `waiting` is dropped unplaced and a
        // fresh result is reported in its stead.
        if (!yes) {
            JobResult kept;
            kept.outcome = JobOutcome::kNotReplaced;
            kept.asked = true;
            return kept;
        }
        return PlaceAnsweredJob(std::move(waiting));
    }

    void ShowProgress(std::size_t done) {
        if (!progress_) {
            return;
        }
        // After the last job `done` equals the number of jobs, and there is no input left to name.
        const std::string current = done < jobs_.size() ? jobs_[done].input : std::string();
        progress_->Update(static_cast<int32_t>(done), static_cast<int32_t>(jobs_.size()), current,
                          CTerminalProgress::Clock::now());
    }

    const std::vector<ConversionJob>& jobs_;
    const BatchSettings& settings_;
    const CMidiDevice& device_;
    std::istream& answers_;
    std::ostream& err_;
    std::optional<CTerminalProgress> progress_;
    RunTally tally_;

    std::mutex mutex_;
    std::condition_variable resultReady_;            // a worker stored a result
    std::condition_variable roomFreed_;              // a job was reported, or the run stops
    std::vector<std::optional<JobResult>> results_;  // guarded by mutex_
    std::size_t next_ = 0;                           // the next job to take; guarded
    std::size_t reported_ = 0;  // jobs reported, kept where questions can come up; guarded
    bool stopping_ = false;     // guarded
};

}  // namespace

int RunBatch(const std::vector<ConversionJob>& jobs, const BatchSettings& settings,
             const CMidiDevice& device, std::istream& answers, std::ostream& err) {
    CBatch batch(jobs, settings, device, answers, err);
    return batch.Run();
}
