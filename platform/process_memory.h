// How much memory the process holds, for the soak's check that it stays flat.
#pragma once

namespace pelko::platform {

// Resident now and at the peak, in KB; 0 where the system does not say.
long ResidentKb();
long PeakResidentKb();

}  // namespace pelko::platform
