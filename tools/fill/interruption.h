#pragma once
// Ctrl+C, SIGTERM and SIGHUP during a fill. The office the tool started is ended at once (by its
// process id, verified to be that office), so the run fails at its next call to it and the tool
// cleans up as after any failure: the office's profile, its lock files, temporary files, nothing
// saved. A second signal ends the tool at once.

namespace mailora {

class InterruptWatch {
  public:
    // Takes over SIGINT, SIGTERM and SIGHUP until destroyed.
    InterruptWatch();
    ~InterruptWatch();
    InterruptWatch(const InterruptWatch&) = delete;
    InterruptWatch& operator=(const InterruptWatch&) = delete;

    // The office to end on a signal; 0 for none. Only a running soffice.bin of that id and start
    // time is signalled.
    void watchOffice(int pid);
    // The signal received, 0 for none.
    static int received();
};

}  // namespace mailora
