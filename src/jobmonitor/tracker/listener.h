// Listener: turns the data model's notifications into messages to the
// tracker dialog, so that every reaction runs on the user-interface thread
// in message order. The device's data arriving posts
// TRACKER_MSG_DATA_MODEL_READY; a bundle of setting changes posts, in this
// order, TRACKER_MSG_JOBS_CHANGED (the job list changed),
// TRACKER_MSG_STATUS_CHANGED (alerts, supplies, trays or the connection)
// and TRACKER_MSG_CONNECTION_CHANGED (the connection).
#pragma once

#include "toolbelt/iobserver.h"
#include "win/windows.h"

class FeatureServices;

class Listener : public IObserver {
public:
    // Registers with the model's feature services; the registrations go
    // with the model.
    Listener(HWND dialog, FeatureServices& services);
    void ProcessNotification(const INotification& notification, std::uint32_t deliveryNumber) override;

private:
    HWND m_hDialog;
    FeatureServices& m_services;
};
