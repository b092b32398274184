/*
 * Takes a folder's files through one at a time: a listed file is read, parsed and checked into a
 * File, the files so gathered can be compared for copies, and a single record can be condensed
 * into table cells. A File's record pointer carries the outcome between the steps: it stays null
 * on every early return of read(), and copies() skips such files.
 */
#include "exporter/FolderReading.h"

#include "exporter/ApplicationRecord.h"
#include "exporter/Attendance.h"
#include "exporter/CheckLists.h"
#include "exporter/PackedBytes.h"
#include "exporter/RecordChecks.h"
#include "exporter/RecordText.h"
#include "record/RecordLayout.h"

namespace RL = RecordLayout;

namespace FolderReading {

std::vector<SourceFile> list(const QString &folder)
{
    return SourceFiles::collect({folder});
}

File read(const SourceFile &source, int year)
{
    File file;
    file.path = source.path;
    file.shown = source.shown;
    if (!source.problem.isEmpty()) {
        file.problems.append(source.problem);
        return file;
    }
    SourceContent content = SourceFiles::read(source.path);
    file.modifiedMs = content.modifiedMs;
    file.size = content.bytes.size();
    if (!content.problem.isEmpty()) {
        file.problems.append(content.problem);
        return file;
    }
    RecordText::Reading text = RecordText::read(content.bytes);
    if (!text.notARecord.isEmpty()) {
        file.problems.append(text.notARecord);
        return file;
    }
    // Only the lines are moved out of the reading, so its remark can still be used below.
    auto record = std::make_shared<const ApplicationRecord>(std::move(text.lines));
    if (!text.remark.isEmpty())
        file.problems.append(text.remark);
    file.problems.append(RecordChecks::of(*record, year));
    file.record = std::move(record);
    // Moved last, once the size is taken and the text parsed from the bytes; a file that holds no
    // record returns earlier and keeps none.
    file.bytes = std::move(content.bytes);
    return file;
}

std::vector<DuplicateFinder::Finding> copies(const std::vector<const File *> &files)
{
    std::vector<DuplicateFinder::Copy> records;
    // The position in files of each entry of records. With records in files 0 and 2 only, at is
    // {0, 2}, so found[1] goes to findings[2] and findings[1] stays empty.
    std::vector<size_t> at;
    for (size_t i = 0; i < files.size(); ++i) {
        if (files[i]->record) {
            records.push_back(DuplicateFinder::copyOf(files[i]->shown, files[i]->bytes,
                PackedBytes::pack(files[i]->bytes), *files[i]->record, files[i]->modifiedMs));
            at.push_back(i);
        }
    }
    std::vector<DuplicateFinder::Finding> found = DuplicateFinder::find(records);
    std::vector<DuplicateFinder::Finding> findings(files.size());
    for (size_t k = 0; k < at.size(); ++k)
        findings[at[k]] = std::move(found[k]);
    return findings;
}

Summary summary(const ApplicationRecord &record)
{
    const Attendance attendance(record);
    Summary s;
    s.name = record.fullName();
    s.city = record.text(RL::City);
    s.status = record.statusText();
    s.coming = attendance.arrivalAnswer();
    s.dormitory = attendance.dormitoryAnswer();
    s.meeting = attendance.meetingAnswer();
    s.speaks = record.speaks();
    if (s.speaks) {
        QStringList talk = CheckLists::ticked(record, CheckLists::List::Rubrics);
        if (!record.text(RL::Genre).isEmpty())
            talk.append(record.text(RL::Genre));
        s.talk = CheckLists::joined(talk);
    }
    s.email = record.text(RL::ContactEmail);
    s.arrives = attendance.travels();
    s.needsDormitory = attendance.dormitory();
    s.met = attendance.met();
    return s;
}

} // namespace FolderReading
