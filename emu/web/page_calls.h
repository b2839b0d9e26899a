// The calls the web backend makes into the page (emu/web/page_library.js).
#pragma once

#include <cstdint>

extern "C" {
// Sleeps until milliseconds have passed or pelko_wake is called; a negative count sets no
// timer, so only a wake ends the sleep.
void pelko_sleep(int milliseconds);
void pelko_wake();
// The page's issue (Module.pelkoIssue): its size, -1 while not known; count bytes from position
// copied to into, fewer at the file's end, or -1 while they have not all arrived; and a sleep
// until more of it arrives or pelko_wake is called.
double pelko_issue_size();
double pelko_issue_read(double position, uint8_t* into, double count);
void pelko_wait_for_issue();
// Copies the whole issue as it stands to into: zeros for the bytes on their way.
void pelko_issue_copy(uint8_t* into);
// Whether every byte of the issue has arrived; if not, those not yet asked for are asked for.
bool pelko_issue_whole();
// Puts row_count rows from first_row of the width x height R, G, B, A pixels into the canvas
// (whose backing store has that size). For the page's tests: the emulated display's size, and
// the mouse driver's position (driver units) while its arrow shows.
void pelko_show_rows(const uint8_t* pixels, int width, int height, int first_row, int row_count,
                     int display_width, int display_height, bool arrow_shown, int pointer_x,
                     int pointer_y);
// out: x, y relative to the canvas's box, then the box's width and height (CSS pixels).
void pelko_canvas_point(long client_x, long client_y, int* out);
void pelko_report_end(int status, const char* console_text);
// The screen's new description (emu/screen_description.h) as JSON, and its number in the run,
// which the page gives back with the choice it asks for.
void pelko_describe(const char* json, double screen);
}
