#pragma once

namespace testsupport {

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
