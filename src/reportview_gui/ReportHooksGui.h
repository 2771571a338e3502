#pragma once

// The report display's answers to the calls that come up to it from below:
// the factory's grid commit and toolbar values (ReportGetHook) and the bill
// tools' view of the bill report (bill::BillReport). The start-up installs
// both once.
void ReportHooksGui_Install();
