#pragma once

// The texts that the questionnaire's fields hold before anyone types. They are values, not hints:
// Save writes one left untouched like a typed answer, so the pages' tables and the readers of
// records, which tell an untouched answer from a given one, share them.
namespace InitialTexts {

inline constexpr char16_t Surname[] = u"Иванов";
inline constexpr char16_t FirstName[] = u"Иван";
inline constexpr char16_t Patronymic[] = u"Иванович";
inline constexpr char16_t OtherCity[] = u"Какой?";
inline constexpr char16_t Citizenship[] = u"РФ";
inline constexpr char16_t University[] = u"Например: Тарвинский государственный университет";
inline constexpr char16_t UniversityAbbreviation[] = u"Например: ТарвГУ";
inline constexpr char16_t Faculty[] = u"Например: факультет психологии";
inline constexpr char16_t Department[] = u"Например: специализация \"Общая психология и психология личности\"";
// The words the four examples above begin with.
inline constexpr char16_t ExampleLead[] = u"Например:";
inline constexpr char16_t WorkTitle[] = u"Будьте, пожалуйста, кратки";
inline constexpr char16_t ArrivalDate[] = u"Выберите дату";
inline constexpr char16_t DepartureDate[] = u"Выберите дату";
inline constexpr char16_t Station[] = u"Выберите вокзал";
inline constexpr char16_t DepartureCity[] = u"(откуда отпраляется поезд/самолет)";
inline constexpr char16_t Passport[] = u"Серия и номер паспорта";
inline constexpr char16_t PassportIssued[] = u"Кем и когда выдан";
inline constexpr char16_t EmailOwner[] = u"В смысле, если это не ваш адрес";

} // namespace InitialTexts
