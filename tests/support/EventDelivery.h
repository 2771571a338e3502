#pragma once

namespace testsupport {

// While it lives, the check of change marks also takes the writes a window
// makes with no transaction open while the application delivers an event
// (the test's keys and clicks), each a unit with the marks after it; the rows
// the test writes itself are left aside. For the tests of windows whose own
// writes are marked (the fee-rate panes); the sub-item pane's, the price
// list's and the item list's own cell edits write no mark yet.
class MarkCheckWindowWrites {
public:
    MarkCheckWindowWrites();
    ~MarkCheckWindowWrites();
    MarkCheckWindowWrites(const MarkCheckWindowWrites&) = delete;
    MarkCheckWindowWrites& operator=(const MarkCheckWindowWrites&) = delete;
};

// True while the application of a test of windows delivers an event (the
// check of change marks takes the writes made with no transaction open
// meanwhile for a window's command, not for the test's own rows). The
// application counts each delivery with an EventDelivery.
bool DeliveringEvent();
class EventDelivery {
public:
    EventDelivery();
    ~EventDelivery();
    EventDelivery(const EventDelivery&) = delete;
    EventDelivery& operator=(const EventDelivery&) = delete;
};

}  // namespace testsupport
