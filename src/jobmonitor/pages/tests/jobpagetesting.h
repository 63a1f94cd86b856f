// What the job pages' tests share: a data model whose device list
// ("job-object-attributes") holds the jobs a test describes, written as the
// device sources write them, and a tab control that hands the page its
// list's notifications as the tracker does.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "datamodel/attributes/featureid.h"
#include "datamodel/attributes/valueid.h"
#include "datamodel/datamodeldll/datamodelmanager.h"
#include "datamodel/datamodeldll/featureservices.h"
#include "datamodel/datamodeldll/settingidentifier.h"
#include "datamodel/featureref/datetimefeatureref.h"
#include "datamodel/featureref/integerfeatureref.h"
#include "datamodel/featureref/listoffeaturesref.h"
#include "datamodel/featureref/listofvaluesref.h"
#include "datamodel/featureref/optionfeatureref.h"
#include "datamodel/featureref/stringfeatureref.h"
#include "devicelikemodel.h"
#include "jobmonitor/pages/tabbase.h"
#include "toolbelt/utctime.h"
#include "win/messagewindow.h"

namespace jobpagetesting {

// One job of the device's list; a negative id or copies is not written.
struct JobSpec {
    std::string name;
    std::string user;
    int state;
    std::vector<std::string> reasons = {};
    std::int32_t copies = 1;
    std::int32_t jobId = -1;
    // "YYYY-MM-DDTHH:MM:SS" read as UTC, or empty.
    std::string created = "";
    std::string completed = "";
};

class JobModel {
public:
    JobModel() : m_model(devicelikemodel::PopulateModel({&m_device})) {}
    FeatureServices& Services() { return m_model->GetFeatureServices(); }

    // Replaces the list with these jobs.
    void SetJobs(const std::vector<JobSpec>& jobs)
    {
        ListOfValuesRef list = Services().GetListOfValues(SettingIdentifier(FeatureId("job-object-attributes")));
        while (list.GetNumItems() > 0) {
            list.DeleteItem(0u);
        }
        for (const JobSpec& job : jobs) {
            ListOfFeaturesRef item = list.GetListOfFeatures(list.GetNumItems());
            item.GetStringFeature(FeatureId("job-name")).SetValue(CXString::FromUtf8(job.name));
            item.GetStringFeature(FeatureId("job-originating-user-name")).SetValue(CXString::FromUtf8(job.user));
            item.GetOptionFeature(FeatureId("job-state"))
                .SetValue(ValueId(FeatureId("job-state"), CXString::FromUtf8(std::to_string(job.state))), true, false);
            if (job.copies >= 0) {
                item.GetIntegerFeature(FeatureId("job-copies")).SetValue(job.copies);
            }
            if (job.jobId >= 0) {
                item.GetIntegerFeature(FeatureId("job-id")).SetValue(job.jobId);
            }
            ListOfValuesRef reasons = item.GetListOfValues(FeatureId("job-state-reasons"));
            for (const std::string& reason : job.reasons) {
                reasons.GetOptionFeature(reasons.GetNumItems())
                    .SetValue(ValueId(FeatureId("job-state-reasons"), CXString::FromUtf8(reason)), true, false);
            }
            WriteTime(item, "date-time-at-creation", job.created);
            WriteTime(item, "date-time-at-completed", job.completed);
        }
    }

private:
    static void WriteTime(ListOfFeaturesRef& item, const char* feature, const std::string& text)
    {
        UtcTime time;
        if (!text.empty() && time.SetWithIso8601String(CXString::FromUtf8(text), 0)) {
            item.GetDateTimeFeature(FeatureId(feature)).SetValue(time);
        }
    }

    devicelikemodel::DeviceLikeSource m_device;
    std::unique_ptr<DataModelManager> m_model;
};

// A tab control whose WM_NOTIFY and WM_COMMAND go to the page.
class TabControl {
public:
    TabControl()
        : m_window(CreateMessageOnlyWindow(u"tabs", [this](HWND, UINT message, WPARAM wParam, LPARAM lParam) {
              return m_page != nullptr ? m_page->HandleMessage(message, wParam, lParam) : LRESULT(0);
          }))
    {
    }
    ~TabControl() { DestroyWindow(m_window); }
    TabControl(const TabControl&) = delete;
    TabControl& operator=(const TabControl&) = delete;
    HWND Window() const { return m_window; }
    void SetPage(TabBase* page) { m_page = page; }

private:
    TabBase* m_page = nullptr;
    HWND m_window;
};

}  // namespace jobpagetesting
