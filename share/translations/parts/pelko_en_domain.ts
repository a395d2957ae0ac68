<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ru">
<context>
    <name>AnalysisGraphs</name>
    <message>
        <source>Совпадений: %zu</source>
        <translation>Matches: %zu</translation>
    </message>
    <message>
        <source>Среднее значение</source>
        <translation>Mean value</translation>
    </message>
    <message>
        <source>Наиболее часто встречающееся значение</source>
        <translation>Most frequent value</translation>
    </message>
    <message>
        <source>Фактическое распределение сумм (по тиражам)</source>
        <translation>Actual distribution of sums (over draws)</translation>
    </message>
    <message>
        <source>Теоретическое распределение сумм (по комбинациям)</source>
        <translation>Theoretical distribution of sums (over combinations)</translation>
    </message>
    <message>
        <source>Распределение сумм тиражей и всех возможных комбинаций</source>
        <translation>Distribution of sums of draws and of all possible combinations</translation>
    </message>
    <message>
        <source>Количество повторов в зависимости от тиража</source>
        <translation>Number of repeats by draw</translation>
    </message>
</context>
<context>
    <name>AtomicFile</name>
    <message>
        <source>Файл &quot;%s&quot; слишком велик: допускается не более %llu МБ!</source>
        <translation>File &quot;%s&quot; is too large: at most %llu MB is allowed!</translation>
    </message>
</context>
<context>
    <name>CatalogDesk</name>
    <message>
        <source>Не задан адрес online-каталога сценариев. Укажите его ключом CatalogService в разделе [ONLINE] файла Pelko_6x45.ini, например: CatalogService=http://127.0.0.1:8080</source>
        <translation>The address of the online scenario catalogue is not set. Set it with the CatalogService key in section [ONLINE] of the file Pelko_6x45.ini, for example: CatalogService=http://127.0.0.1:8080</translation>
    </message>
    <message>
        <source>Загрузка online-каталога сценариев...</source>
        <translation>Loading the online scenario catalogue...</translation>
    </message>
    <message>
        <source>Ошибка загрузки каталога online-сценариев!</source>
        <translation>Error loading the online scenario catalogue!</translation>
    </message>
    <message>
        <source>Ошибка загрузки online-сценария!</source>
        <translation>Error loading the online scenario!</translation>
    </message>
    <message>
        <source>Сценарий создан другой программой и не является универсальным!</source>
        <translation>The scenario was made by another program and is not universal!</translation>
    </message>
    <message>
        <source>Скачивание сценария из online-каталога...</source>
        <translation>Downloading the scenario from the online catalogue...</translation>
    </message>
    <message>
        <source>Отправка оценки на сервер...</source>
        <translation>Sending the rating to the server...</translation>
    </message>
    <message>
        <source>Ошибка сохранения оценки online-сценария!</source>
        <translation>Error saving the rating of the online scenario!</translation>
    </message>
    <message>
        <source>Ошибка проверки уникальности online-сценария!</source>
        <translation>Error checking that the online scenario is unique!</translation>
    </message>
    <message>
        <source>Ошибка публикации online-сценария!</source>
        <translation>Error publishing the online scenario!</translation>
    </message>
    <message>
        <source>Сценарий пуст.</source>
        <translation>The scenario is empty.</translation>
    </message>
    <message>
        <source>Сохранение сценария в базе данных...</source>
        <translation>Saving the scenario in the database...</translation>
    </message>
    <message>
        <source>Ошибка сохранения online-сценария в базе данных!</source>
        <translation>Error saving the online scenario in the database!</translation>
    </message>
    <message>
        <source>Ошибка удаления online-сценария из базы данных!</source>
        <translation>Error deleting the online scenario from the database!</translation>
    </message>
    <message>
        <source>Удаление сценария из базы данных...</source>
        <translation>Deleting the scenario from the database...</translation>
    </message>
    <message>
        <source>Загрузка списка оценок...</source>
        <translation>Loading the list of ratings...</translation>
    </message>
    <message>
        <source>Ошибка просмотра оценок online-сценария!</source>
        <translation>Error viewing the ratings of the online scenario!</translation>
    </message>
</context>
<context>
    <name>CombFiles</name>
    <message>
        <source>Буфер комбинаций поврежден: запись %zu содержит некорректные числа!</source>
        <translation>The combinations buffer is damaged: record %zu holds invalid numbers!</translation>
    </message>
</context>
<context>
    <name>CombLists</name>
    <message>
        <source>Создание файла отката...</source>
        <translation>Creating the undo file...</translation>
    </message>
    <message>
        <source>Отмена изменений...</source>
        <translation>Undoing changes...</translation>
    </message>
    <message>
        <source>Генерация возможных комбинаций...</source>
        <translation>Generating possible combinations...</translation>
    </message>
    <message>
        <source>Ошибка генерации файла комбинаций!</source>
        <translation>Error generating the combinations file!</translation>
    </message>
    <message>
        <source>Ошибка чтения файла &quot;%s&quot;!</source>
        <translation>Error reading file &quot;%s&quot;!</translation>
    </message>
    <message>
        <source>Сохранение файла &quot;%s&quot;...</source>
        <translation>Saving file &quot;%s&quot;...</translation>
    </message>
    <message>
        <source>Ошибка записи в файл &quot;%s&quot;!</source>
        <translation>Error writing to file &quot;%s&quot;!</translation>
    </message>
    <message>
        <source>Загрузка файла &quot;%s&quot;...</source>
        <translation>Loading file &quot;%s&quot;...</translation>
    </message>
    <message>
        <source>Подождите пожалуйста...</source>
        <translation>Please wait...</translation>
    </message>
    <message>
        <source>Удаление из списка комбинаций %d последних тиражей</source>
        <translation>Removing the last %d draws from the combinations list</translation>
    </message>
    <message>
        <source>Последние тиражи</source>
        <translation>Last draws</translation>
    </message>
    <message>
        <source>Удаление выделенных комбинаций...</source>
        <translation>Removing selected combinations...</translation>
    </message>
    <message>
        <source>Выделенные комбинации</source>
        <translation>Selected combinations</translation>
    </message>
    <message>
        <source>Поиск по архиву тиражей...</source>
        <translation>Searching the draw archive...</translation>
    </message>
    <message>
        <source>Выделенная комбинация не найдена архиве тиражей!</source>
        <translation>The selected combination was not found in the draw archive!</translation>
    </message>
    <message>
        <source>Выделенная комбинация найдена в следующих тиражах:
</source>
        <translation>The selected combination was found in the following draws:
</translation>
    </message>
    <message>
        <source>В текущем списке комбинаций содержится %d уникальных номеров</source>
        <translation>The current combinations list contains %d unique numbers</translation>
    </message>
    <message>
        <source>Отмена последней операции</source>
        <translation>Undo of the last operation</translation>
    </message>
    <message>
        <source>Создание буфера комбинаций...</source>
        <translation>Creating the combinations buffer...</translation>
    </message>
    <message>
        <source>Создание буфера комбинаций</source>
        <translation>Creating the combinations buffer</translation>
    </message>
    <message>
        <source>Ошибка создания буфера комбинаций!</source>
        <translation>Error creating the combinations buffer!</translation>
    </message>
    <message>
        <source>Загрузка буфера комбинаций...</source>
        <translation>Loading the combinations buffer...</translation>
    </message>
    <message>
        <source>Загрузка буфера комбинаций</source>
        <translation>Loading the combinations buffer</translation>
    </message>
    <message>
        <source>Ошибка загрузки буфера комбинаций!</source>
        <translation>Error loading the combinations buffer!</translation>
    </message>
</context>
<context>
    <name>DataFolder</name>
    <message>
        <source>Не удалось создать папку данных &quot;%s&quot;: %s</source>
        <translation>Could not create the data folder &quot;%s&quot;: %s</translation>
    </message>
    <message>
        <source>Папка данных занята другой копией программы (PID %d)</source>
        <translation>The data folder is in use by another copy of the program (PID %d)</translation>
    </message>
    <message>
        <source>Папка данных занята другой копией программы</source>
        <translation>The data folder is in use by another copy of the program</translation>
    </message>
</context>
<context>
    <name>DateTime</name>
    <message>
        <source>Некорректная дата тиража: &quot;%s&quot;!</source>
        <translation>Invalid draw date: &quot;%s&quot;!</translation>
    </message>
</context>
<context>
    <name>DrawArchive</name>
    <message>
        <source>Файл прочитан не полностью: %zu из %zu записей</source>
        <translation>The file was read only partly: %zu of %zu records</translation>
    </message>
    <message>
        <source>Запись со индексом %d в файле данных не найдена!</source>
        <translation>Record with index %d not found in the data file!</translation>
    </message>
    <message>
        <source>Введена некорректная комбинация!</source>
        <translation>An invalid combination was entered!</translation>
    </message>
</context>
<context>
    <name>DrawsDownload</name>
    <message>
        <source>Загрузка тиражей %d - %d...</source>
        <translation>Downloading draws %d - %d...</translation>
    </message>
    <message>
        <source>Загрузка тиража %d...</source>
        <translation>Downloading draw %d...</translation>
    </message>
    <message>
        <source>Ошибка загрузки архива тиражей с сайта: &quot;%s&quot;

Повторить попытку?</source>
        <translation>Error downloading the draw archive from the site: &quot;%s&quot;

Try again?</translation>
    </message>
    <message>
        <source>Отклонено тиражей с сайта: %zu (числа вне 1..45, повторяющиеся или не все шесть: %zu; номер тиража уже есть в архиве: %zu)</source>
        <translation>Draws from the site rejected: %zu (numbers outside 1..45, repeated or fewer than six: %zu; draw number already in the archive: %zu)</translation>
    </message>
    <message>
        <source>Страница сайта лотереи не содержит списка тиражей - загрузка прекращена</source>
        <translation>The lottery site page holds no list of draws - download stopped</translation>
    </message>
</context>
<context>
    <name>FileLock</name>
    <message>
        <source>Файл &quot;%s&quot; открыт другой копией программы (PID %d).</source>
        <translation>File &quot;%s&quot; is open in another copy of the program (PID %d).</translation>
    </message>
</context>
<context>
    <name>FilterBySelection</name>
    <message>
        <source>Фильтрация комбинаций</source>
        <translation>Filtering combinations</translation>
    </message>
</context>
<context>
    <name>FilterItem</name>
    <message>
        <source>Весь список (без условий)</source>
        <translation>Whole list (no conditions)</translation>
    </message>
    <message>
        <source>&quot;Глубина&quot;: не менее заданного значения</source>
        <translation>&quot;Depth&quot;: not less than the given value</translation>
    </message>
    <message>
        <source>&quot;Глубина&quot;: не менее заданного процента</source>
        <translation>&quot;Depth&quot;: not less than the given percentage</translation>
    </message>
    <message>
        <source>&quot;Глубина&quot;: не более заданного значения</source>
        <translation>&quot;Depth&quot;: not more than the given value</translation>
    </message>
    <message>
        <source>&quot;Глубина&quot;: не более заданного процента</source>
        <translation>&quot;Depth&quot;: not more than the given percentage</translation>
    </message>
    <message>
        <source>&quot;Глубина&quot;: из заданного списка значений</source>
        <translation>&quot;Depth&quot;: from the given list of values</translation>
    </message>
    <message>
        <source>&quot;Глубина&quot;: из заданного списка процентов</source>
        <translation>&quot;Depth&quot;: from the given list of percentages</translation>
    </message>
    <message>
        <source>&quot;Отклонение&quot;: не менее заданного значения</source>
        <translation>&quot;Deviation&quot;: not less than the given value</translation>
    </message>
    <message>
        <source>&quot;Отклонение&quot;: не менее заданного процента</source>
        <translation>&quot;Deviation&quot;: not less than the given percentage</translation>
    </message>
    <message>
        <source>&quot;Отклонение&quot;: не более заданного значения</source>
        <translation>&quot;Deviation&quot;: not more than the given value</translation>
    </message>
    <message>
        <source>&quot;Отклонение&quot;: не более заданного процента</source>
        <translation>&quot;Deviation&quot;: not more than the given percentage</translation>
    </message>
    <message>
        <source>&quot;Отклонение&quot;: из заданного списка значений</source>
        <translation>&quot;Deviation&quot;: from the given list of values</translation>
    </message>
    <message>
        <source>&quot;Отклонение&quot;: из заданного списка процентов</source>
        <translation>&quot;Deviation&quot;: from the given list of percentages</translation>
    </message>
    <message>
        <source>&quot;Количество&quot;: не менее заданного значения</source>
        <translation>&quot;Count&quot;: not less than the given value</translation>
    </message>
    <message>
        <source>&quot;Количество&quot;: не менее заданного процента</source>
        <translation>&quot;Count&quot;: not less than the given percentage</translation>
    </message>
    <message>
        <source>&quot;Количество&quot;: не более заданного значения</source>
        <translation>&quot;Count&quot;: not more than the given value</translation>
    </message>
    <message>
        <source>&quot;Количество&quot;: не более заданного процента</source>
        <translation>&quot;Count&quot;: not more than the given percentage</translation>
    </message>
    <message>
        <source>&quot;Количество&quot;: из заданного списка значений</source>
        <translation>&quot;Count&quot;: from the given list of values</translation>
    </message>
    <message>
        <source>&quot;Количество&quot;: из заданного списка процентов</source>
        <translation>&quot;Count&quot;: from the given list of percentages</translation>
    </message>
    <message>
        <source>&quot;Вес&quot;: не менее заданного значения</source>
        <translation>&quot;Weight&quot;: not less than the given value</translation>
    </message>
    <message>
        <source>&quot;Вес&quot;: не более заданного значения</source>
        <translation>&quot;Weight&quot;: not more than the given value</translation>
    </message>
    <message>
        <source>&quot;Вес&quot;: из заданного списка значений</source>
        <translation>&quot;Weight&quot;: from the given list of values</translation>
    </message>
    <message>
        <source>&quot;Период min&quot;: не менее заданного значения</source>
        <translation>&quot;Period min&quot;: not less than the given value</translation>
    </message>
    <message>
        <source>&quot;Период min&quot;: не более заданного значения</source>
        <translation>&quot;Period min&quot;: not more than the given value</translation>
    </message>
    <message>
        <source>&quot;Период min&quot;: из заданного списка значений</source>
        <translation>&quot;Period min&quot;: from the given list of values</translation>
    </message>
    <message>
        <source>&quot;Период&quot;: не менее заданного значения</source>
        <translation>&quot;Period&quot;: not less than the given value</translation>
    </message>
    <message>
        <source>&quot;Период&quot;: не более заданного значения</source>
        <translation>&quot;Period&quot;: not more than the given value</translation>
    </message>
    <message>
        <source>&quot;Период&quot;: из заданного списка значений</source>
        <translation>&quot;Period&quot;: from the given list of values</translation>
    </message>
    <message>
        <source>&quot;Период max&quot;: не менее заданного значения</source>
        <translation>&quot;Period max&quot;: not less than the given value</translation>
    </message>
    <message>
        <source>&quot;Период max&quot;: не более заданного значения</source>
        <translation>&quot;Period max&quot;: not more than the given value</translation>
    </message>
    <message>
        <source>&quot;Период max&quot;: из заданного списка значений</source>
        <translation>&quot;Period max&quot;: from the given list of values</translation>
    </message>
    <message>
        <source>&quot;Значения&quot;: из заданного списка значений</source>
        <translation>&quot;Values&quot;: from the given list of values</translation>
    </message>
    <message>
        <source>Обработать все записи</source>
        <translation>Process all rows</translation>
    </message>
    <message>
        <source>Количеству оставшихся комбинаций</source>
        <translation>Number of combinations left</translation>
    </message>
    <message>
        <source>Количеству оставшихся чисел для расширенной ставки</source>
        <translation>Number of numbers left for an extended stake</translation>
    </message>
    <message>
        <source>Пока список не будет пуст и откатить на шаг</source>
        <translation>Until the list is empty, then step back</translation>
    </message>
    <message>
        <source>Количеству шагов</source>
        <translation>Number of steps</translation>
    </message>
    <message>
        <source>Значению в списке статистики</source>
        <translation>Value in the statistics list</translation>
    </message>
    <message>
        <source>Процентному соотношению в списке статистики</source>
        <translation>Percentage in the statistics list</translation>
    </message>
</context>
<context>
    <name>FilterStep</name>
    <message>
        <source>Метод расчета статистики &quot;%s&quot; на найден!<byte value="xd"/>%s<byte value="xd"/><byte value="xd"/>Возможно, Вы отключили данных метод расчета либо использовали сценарий от другой модификации программы.</source>
        <translation>Statistics method &quot;%s&quot; not found!<byte value="xd"/>%s<byte value="xd"/><byte value="xd"/>You may have turned this method off, or the scenario comes from another edition of the program.</translation>
    </message>
    <message>
        <source>Некорректное занчение номера столбца сортировки (%d)</source>
        <translation>Invalid sort column number (%d)</translation>
    </message>
</context>
<context>
    <name>FilterVariants</name>
    <message>
        <source>Вариантов фильтров: %lld, допустимо не более %lld.</source>
        <translation>Filter variants: %lld, at most %lld are allowed.</translation>
    </message>
    <message>
        <source>Некорректное описание фильтра: %s!</source>
        <translation>Invalid filter description: %s!</translation>
    </message>
    <message>
        <source>Вы задали слишком много вариантов фильтров - программа не сможет обработать их все!<byte value="xd"/>Пожалуйста, уменьшите в каждом из фильтров количество вариантов длины выборки и глубины, а затем повторите попытку.</source>
        <translation>You have set too many filter variants - the program cannot process them all!<byte value="xd"/>Please reduce the number of sample length and depth variants in each filter and try again.</translation>
    </message>
    <message>
        <source>Списки значений вариантов фильтров займут %lld МБ, допустимо не более %lld МБ.</source>
        <translation>The value lists of the filter variants would take %lld MB, at most %lld MB are allowed.</translation>
    </message>
</context>
<context>
    <name>Http</name>
    <message>
        <source>Не удалось инициализировать библиотеку libcurl</source>
        <translation>Could not initialise the libcurl library</translation>
    </message>
    <message>
        <source>Ответ сервера слишком велик: допускается не более %llu МБ!</source>
        <translation>The server reply is too large: at most %llu MB is allowed!</translation>
    </message>
    <message>
        <source>Ответ сервера слишком велик: допускается не более %llu байт!</source>
        <translation>The server reply is too large: at most %llu bytes are allowed!</translation>
    </message>
    <message>
        <source>Загрузка прервана пользователем</source>
        <translation>Download stopped by the user</translation>
    </message>
    <message>
        <source>Не удалось создать хранилище cookie</source>
        <translation>Could not create the cookie store</translation>
    </message>
    <message>
        <source>Не удалось создать HTTP-запрос</source>
        <translation>Could not create the HTTP request</translation>
    </message>
    <message>
        <source>Сервер не отвечает дольше %ld мс: &quot;%s&quot;</source>
        <translation>The server has not answered for more than %ld ms: &quot;%s&quot;</translation>
    </message>
</context>
<context>
    <name>Json</name>
    <message>
        <source>лишний текст после значения</source>
        <translation>extra text after the value</translation>
    </message>
    <message>
        <source>неожиданный символ</source>
        <translation>unexpected character</translation>
    </message>
    <message>
        <source>текст оборван</source>
        <translation>the text ends too early</translation>
    </message>
    <message>
        <source>слишком глубокая вложенность</source>
        <translation>nesting too deep</translation>
    </message>
    <message>
        <source>повторный ключ &quot;%s&quot;</source>
        <translation>repeated key &quot;%s&quot;</translation>
    </message>
    <message>
        <source>некорректное число</source>
        <translation>malformed number</translation>
    </message>
    <message>
        <source>некорректная escape-последовательность \u</source>
        <translation>malformed \u escape</translation>
    </message>
    <message>
        <source>строка не закрыта</source>
        <translation>unterminated string</translation>
    </message>
    <message>
        <source>управляющий символ в строке</source>
        <translation>control character in a string</translation>
    </message>
    <message>
        <source>некорректный UTF-8</source>
        <translation>malformed UTF-8</translation>
    </message>
    <message>
        <source>некорректная escape-последовательность</source>
        <translation>malformed escape</translation>
    </message>
    <message>
        <source>непарный суррогат в escape-последовательности</source>
        <translation>unpaired surrogate in an escape</translation>
    </message>
    <message>
        <source>Ошибка JSON (позиция %zu): %s</source>
        <translation>JSON error (position %zu): %s</translation>
    </message>
</context>
<context>
    <name>MakerLinks</name>
    <message>
        <source>Официальный сайт проекта</source>
        <translation>Official project site</translation>
    </message>
    <message>
        <source>Наш блог</source>
        <translation>Our blog</translation>
    </message>
    <message>
        <source>Наш видеоблог</source>
        <translation>Our video blog</translation>
    </message>
    <message>
        <source>Статьи для начинающих</source>
        <translation>Articles for beginners</translation>
    </message>
    <message>
        <source>Страница в соцсети &quot;В контакте&quot;</source>
        <translation>Page on the &quot;VKontakte&quot; social network</translation>
    </message>
    <message>
        <source>Страница в соцсети &quot;Однокласники&quot;</source>
        <translation>Page on the &quot;Odnoklassniki&quot; social network</translation>
    </message>
    <message>
        <source>Страница автора</source>
        <translation>Author&apos;s page</translation>
    </message>
    <message>
        <source>Канал в Telegram</source>
        <translation>Telegram channel</translation>
    </message>
</context>
<context>
    <name>OnlineSettings</name>
    <message>
        <source>Не задан адрес сайта лотереи: укажите его в окне &quot;Параметры proxy-сервера&quot; (группа &quot;Адреса сервисов&quot;) или ключом DrawsSite раздела [ONLINE] файла Pelko_6x45.ini.</source>
        <translation>The lottery site address is not set: enter it in the &quot;Proxy server settings&quot; window (&quot;Service addresses&quot; group) or with the DrawsSite key of the [ONLINE] section of Pelko_6x45.ini.</translation>
    </message>
    <message>
        <source>Не задан адрес службы списка proxy-серверов (ключ ProxyListService раздела [ONLINE] файла Pelko_6x45.ini)</source>
        <translation>The address of the proxy list service is not set (the ProxyListService key of the [ONLINE] section of Pelko_6x45.ini)</translation>
    </message>
    <message>
        <source>Не задан адрес обновлений: укажите ключ UpdateSource (адрес или путь к файлу Vemar_AU.cfg) или CatalogService (адрес службы) в разделе [ONLINE] файла Pelko_6x45.ini.</source>
        <translation>No update address is set: give the key UpdateSource (the address or path of the file Vemar_AU.cfg) or CatalogService (the address of the service) in section [ONLINE] of the file Pelko_6x45.ini.</translation>
    </message>
</context>
<context>
    <name>PageText</name>
    <message>
        <source>Не удалось найти пару идентификаторов &quot;%s&quot; - &quot;%s&quot; в тексте

[%s]!</source>
        <translation>Could not find the marker pair &quot;%s&quot; - &quot;%s&quot; in the text

[%s]!</translation>
    </message>
</context>
<context>
    <name>Progress</name>
    <message>
        <source> ( завершено %.0f %% </source>
        <translation> ( completed %.0f %% </translation>
    </message>
</context>
<context>
    <name>ProxyClient</name>
    <message>
        <source>Неверная запись списка proxy-серверов: &quot;%s&quot;</source>
        <translation>Invalid proxy list entry: &quot;%s&quot;</translation>
    </message>
    <message>
        <source>Ошибка автоматического выбора proxy сервера!</source>
        <translation>Error choosing a proxy server automatically!</translation>
    </message>
    <message>
        <source>Поиск proxy-серверов</source>
        <translation>Searching for proxy servers</translation>
    </message>
    <message>
        <source>Не найдено ни одного proxy-сервера с заданными параметрами</source>
        <translation>No proxy server with the given parameters was found</translation>
    </message>
    <message>
        <source>Ошибка получения списка proxy-серверов!</source>
        <translation>Error getting the list of proxy servers!</translation>
    </message>
    <message>
        <source>Попытка %d, proxy %s : %d</source>
        <translation>Attempt %d, proxy %s : %d</translation>
    </message>
    <message>
        <source>Загрузка архива тиражей...</source>
        <translation>Downloading the draw archive...</translation>
    </message>
</context>
<context>
    <name>ProxyList</name>
    <message>
        <source>Некорректные данные в кодировке Base64: &quot;%s&quot;</source>
        <translation>Invalid Base64 data: &quot;%s&quot;</translation>
    </message>
</context>
<context>
    <name>RatingView</name>
    <message>
        <source>Комментарий</source>
        <translation>Comment</translation>
    </message>
    <message>
        <source>Ставок</source>
        <translation>Stakes</translation>
    </message>
    <message>
        <source>Угадано</source>
        <translation>Matched</translation>
    </message>
    <message>
        <source>Среднее</source>
        <translation>Average</translation>
    </message>
    <message>
        <source>Профит</source>
        <translation>Profit</translation>
    </message>
    <message>
        <source>Ср. профит</source>
        <translation>Avg. profit</translation>
    </message>
    <message>
        <source>Рейтинг: %zu</source>
        <translation>Rating: %zu</translation>
    </message>
</context>
<context>
    <name>RatingsDesk</name>
    <message>
        <source>Загрузка файла рейтинга...</source>
        <translation>Loading the rating file...</translation>
    </message>
    <message>
        <source>Ошибка чтения файла рейтинга!</source>
        <translation>Error reading the rating file!</translation>
    </message>
    <message>
        <source>Сохранение файла рейтинга...</source>
        <translation>Saving the rating file...</translation>
    </message>
    <message>
        <source>Ошибка записи в файл рейтинга!</source>
        <translation>Error writing to the rating file!</translation>
    </message>
    <message>
        <source>Сортировка рейтинга...</source>
        <translation>Sorting the rating...</translation>
    </message>
    <message>
        <source>Пересчитать рейтинг только по текущим ставкам?

Накопленные ранее данные по удаленным ставкам будут потеряны.</source>
        <translation>Recalculate the rating from the current stakes only?

Data accumulated earlier for deleted stakes will be lost.</translation>
    </message>
    <message>
        <source>Обновление рейтинга...</source>
        <translation>Updating the rating...</translation>
    </message>
    <message>
        <source>Ошибка обновления рейтинга!</source>
        <translation>Error updating the rating!</translation>
    </message>
    <message>
        <source>Экспорт в CSV-файл...</source>
        <translation>Exporting to a CSV file...</translation>
    </message>
    <message>
        <source>Ошибка записи в файл &quot;%s&quot;!</source>
        <translation>Error writing to file &quot;%s&quot;!</translation>
    </message>
    <message>
        <source>Генерация новых строк в сценарии...</source>
        <translation>Generating new scenario lines...</translation>
    </message>
    <message>
        <source>Строку

%s

невозможно добавить в сценарий!</source>
        <translation>The line

%s

cannot be added to the scenario!</translation>
    </message>
    <message>
        <source>Создание графиков...</source>
        <translation>Creating graphs...</translation>
    </message>
</context>
<context>
    <name>RecordHelpers</name>
    <message>
        <source>Пропущено строк с некорректными числами (вне 1..45 или повторяющимися): %zu</source>
        <translation>Lines skipped for invalid numbers (outside 1..45 or repeated): %zu</translation>
    </message>
</context>
<context>
    <name>RegularStakes</name>
    <message>
        <source>Запись с таким комментарией уже присутствует в списке!
Выберите другой комментарий.</source>
        <translation>An entry with this comment is already in the list!
Choose another comment.</translation>
    </message>
    <message>
        <source>Комментарий</source>
        <translation>Comment</translation>
    </message>
    <message>
        <source>Стартовая комбинация</source>
        <translation>Start combination</translation>
    </message>
    <message>
        <source>Шаг</source>
        <translation>Step</translation>
    </message>
    <message>
        <source>Текущая комбинация</source>
        <translation>Current combination</translation>
    </message>
    <message>
        <source>Ставок</source>
        <translation>Stakes</translation>
    </message>
    <message>
        <source>{...Выделенные комбинации...}</source>
        <translation>{...Selected combinations...}</translation>
    </message>
</context>
<context>
    <name>RegularsDesk</name>
    <message>
        <source>Загрузка файла регулярных ставок...</source>
        <translation>Loading the regular stakes file...</translation>
    </message>
    <message>
        <source>Ошибка чтения файла регулярных ставок!</source>
        <translation>Error reading the regular stakes file!</translation>
    </message>
    <message>
        <source>Сохранение файла регулярных ставок...</source>
        <translation>Saving the regular stakes file...</translation>
    </message>
    <message>
        <source>Ошибка записи в файл регулярных ставок!</source>
        <translation>Error writing to the regular stakes file!</translation>
    </message>
    <message>
        <source>Создание регулярных ставок...</source>
        <translation>Creating regular stakes...</translation>
    </message>
    <message>
        <source>Удаление регулярных ставок...</source>
        <translation>Deleting regular stakes...</translation>
    </message>
    <message>
        <source>Запись со индексом %d в файле данных не найдена!</source>
        <translation>Record with index %d not found in the data file!</translation>
    </message>
    <message>
        <source>Создание ставок по регулярным табличным ставкам...</source>
        <translation>Creating stakes from the regular table stakes...</translation>
    </message>
    <message>
        <source>Ошибка добавления записи в файл ставок!</source>
        <translation>Error adding a record to the stakes file!</translation>
    </message>
</context>
<context>
    <name>Replay</name>
    <message>
        <source>Не удалось создать временную папку для повторного запуска!</source>
        <translation>Could not create a temporary folder for the replay!</translation>
    </message>
    <message>
        <source>да</source>
        <translation>yes</translation>
    </message>
    <message>
        <source>нет</source>
        <translation>no</translation>
    </message>
    <message>
        <source>Ошибка чтения сводки запуска &quot;%s&quot;!

%s</source>
        <translation>Error reading the run summary &quot;%s&quot;!

%s</translation>
    </message>
    <message>
        <source>Архив тиражей изменился после запуска: SHA-256 %s, при запуске %s.</source>
        <translation>The draw archive has changed since the run: SHA-256 %s, at the run %s.</translation>
    </message>
    <message>
        <source>Не удалось открыть файл ставок для повторного запуска!</source>
        <translation>Could not open the stakes file for the replay!</translation>
    </message>
    <message>
        <source>Список комбинаций, с которого начинался запуск, не совпадает со списком по параметрам генерации: строки с текущим списком начинаются с другого списка.</source>
        <translation>The combination list the run started from differs from the list of the generation settings: lines that start from the current list start from another list.</translation>
    </message>
    <message>
        <source>Сценарий из сводки не запущен: архив пуст, сценарий пуст или тестов больше, чем тиражей (%d)!</source>
        <translation>The scenario of the summary did not run: the archive or the scenario is empty, or there are more tests than draws (%d)!</translation>
    </message>
    <message>
        <source>Те же ставки: %s (ставок при запуске: %lld, сейчас: %d)</source>
        <translation>Same stakes: %s (stakes at the run: %lld, now: %d)</translation>
    </message>
    <message>
        <source>Тот же отчёт: %s</source>
        <translation>Same report: %s</translation>
    </message>
</context>
<context>
    <name>ResultGraphs</name>
    <message>
        <source>График суммарного профита ставок по тиражам</source>
        <translation>Total stake profit by draw</translation>
    </message>
    <message>
        <source>Суммарный профит ставок по тиражу</source>
        <translation>Total stake profit per draw</translation>
    </message>
    <message>
        <source>Среднее значение</source>
        <translation>Mean value</translation>
    </message>
    <message>
        <source>Накопленное значение</source>
        <translation>Cumulative value</translation>
    </message>
    <message>
        <source>График количества совпадений для всех ставок по тиражам</source>
        <translation>Matches of all stakes by draw</translation>
    </message>
    <message>
        <source>График профита для всех ставок по тиражам</source>
        <translation>Profit of all stakes by draw</translation>
    </message>
    <message>
        <source>График количества совпадений для выделенных строк рейтинга</source>
        <translation>Matches of the selected rating rows</translation>
    </message>
    <message>
        <source>Нормальные значения</source>
        <translation>Normal values</translation>
    </message>
    <message>
        <source>Для построения графиков необходимо, чтобы в выделенном диапазоне данных было более одного тиража!</source>
        <translation>To draw graphs, the selected data range must hold more than one draw!</translation>
    </message>
</context>
<context>
    <name>RowLevel</name>
    <message>
        <source>&apos;%s&apos; - неверное целое значение</source>
        <translation>&apos;%s&apos; - invalid integer value</translation>
    </message>
    <message>
        <source>&apos;%s&apos; - неверное дробное значение</source>
        <translation>&apos;%s&apos; - invalid decimal value</translation>
    </message>
</context>
<context>
    <name>RunSummary</name>
    <message>
        <source>Файл не является сводкой запуска сценария!</source>
        <translation>The file is not a scenario run summary!</translation>
    </message>
    <message>
        <source>В сводке запуска нет поля &quot;%s&quot;!</source>
        <translation>The run summary has no field &quot;%s&quot;!</translation>
    </message>
    <message>
        <source>Некорректное значение поля &quot;%s&quot; в сводке запуска!</source>
        <translation>Invalid value of the field &quot;%s&quot; in the run summary!</translation>
    </message>
</context>
<context>
    <name>ScenarioRunner</name>
    <message>
        <source>Цикл: %d</source>
        <translation>Cycle: %d</translation>
    </message>
    <message>
        <source>Строка: %d</source>
        <translation>Line: %d</translation>
    </message>
    <message>
        <source>Ставок: %d</source>
        <translation>Stakes: %d</translation>
    </message>
    <message>
        <source>Фильтр %d из %d: %s</source>
        <translation>Filter %d of %d: %s</translation>
    </message>
    <message>
        <source>Создание всех вариантов фильтров...</source>
        <translation>Creating all filter variants...</translation>
    </message>
    <message>
        <source>Создание всех вариантов фильтров ( %zu )...</source>
        <translation>Creating all filter variants ( %zu )...</translation>
    </message>
    <message>
        <source>Ошибка удаления записи из файла ставок!</source>
        <translation>Error deleting a record from the stakes file!</translation>
    </message>
    <message>
        <source>Ошибка добавления записи в файл ставок!</source>
        <translation>Error adding a record to the stakes file!</translation>
    </message>
    <message>
        <source>Выполнение сценария прервано, т.к. после применения всех фильтров в списке комбинаций их осталось более одной: %zu!<byte value="xd"/><byte value="xd"/>Фильтры: %s</source>
        <translation>The scenario run was stopped because more than one combination is left in the list after all filters: %zu!<byte value="xd"/><byte value="xd"/>Filters: %s</translation>
    </message>
    <message>
        <source>Остановить выполнение сценария?</source>
        <translation>Stop the scenario run?</translation>
    </message>
    <message>
        <source>Сценарий завершен!</source>
        <translation>Scenario finished!</translation>
    </message>
    <message>
        <source>Выполнение сценария...</source>
        <translation>Running the scenario...</translation>
    </message>
    <message>
        <source>Сводка запуска сценария не записана: %s</source>
        <translation>The scenario run summary was not written: %s</translation>
    </message>
    <message>
        <source>Сравнение со случайной игрой...</source>
        <translation>Comparing with random play...</translation>
    </message>
</context>
<context>
    <name>ScriptCatalog</name>
    <message>
        <source>Неверный формат данных в ответе сервера!</source>
        <translation>The server replied with data in an unknown format!</translation>
    </message>
    <message>
        <source>Код возврата: %d</source>
        <translation>Return code: %d</translation>
    </message>
</context>
<context>
    <name>ScriptDesk</name>
    <message>
        <source>Удалить выделенную запись?</source>
        <translation>Delete the selected entry?</translation>
    </message>
    <message>
        <source>Удалить все выделенные записи (всего будет удалено %lld записи(ей))?</source>
        <translation>Delete all selected entries (%lld entries will be deleted)?</translation>
    </message>
    <message>
        <source>Строк: %lld</source>
        <translation>Lines: %lld</translation>
    </message>
    <message>
        <source>Загрузка файла &quot;%s&quot;...</source>
        <translation>Loading file &quot;%s&quot;...</translation>
    </message>
    <message>
        <source>Ошибка чтения файла &quot;%s&quot;!</source>
        <translation>Error reading file &quot;%s&quot;!</translation>
    </message>
    <message>
        <source>Сохранение файла &quot;%s&quot;...</source>
        <translation>Saving file &quot;%s&quot;...</translation>
    </message>
    <message>
        <source>Ошибка записи в файл &quot;%s&quot;!</source>
        <translation>Error writing to file &quot;%s&quot;!</translation>
    </message>
    <message>
        <source>Удаление строк...</source>
        <translation>Deleting lines...</translation>
    </message>
    <message>
        <source>Ошибка записи журнала: %s!</source>
        <translation>Error writing the log: %s!</translation>
    </message>
    <message>
        <source>Файлы журналов не найдены!</source>
        <translation>No log files found!</translation>
    </message>
    <message>
        <source>Поиск файлов журналов...</source>
        <translation>Searching for log files...</translation>
    </message>
    <message>
        <source>Удаление файлов журналов сценариев</source>
        <translation>Deleting scenario log files</translation>
    </message>
    <message>
        <source>Всего - %d, обработано - %d, пропущено - %d, предупреждений - %d, ошибок - %d.</source>
        <translation>Total - %d, processed - %d, skipped - %d, warnings - %d, errors - %d.</translation>
    </message>
</context>
<context>
    <name>ScriptLines</name>
    <message>
        <source>Запись со индексом %lld в файле данных не найдена!</source>
        <translation>Record with index %lld not found in the data file!</translation>
    </message>
</context>
<context>
    <name>ScriptOptions</name>
    <message>
        <source>Исходный список (рекомендуется для тестов)</source>
        <translation>Initial list (recommended for back-tests)</translation>
    </message>
    <message>
        <source>Исходный список</source>
        <translation>Initial list</translation>
    </message>
    <message>
        <source>Удалить N последних тиражей (для прогнозов)</source>
        <translation>Remove the last N draws (for forecasts)</translation>
    </message>
    <message>
        <source>Исключить %d тиражей</source>
        <translation>Exclude %d draws</translation>
    </message>
    <message>
        <source>Текущий список (для последовательного выполнения)</source>
        <translation>Current list (for sequential runs)</translation>
    </message>
    <message>
        <source>Текущий список</source>
        <translation>Current list</translation>
    </message>
    <message>
        <source>Сделать расширенную ставку</source>
        <translation>Make an extended stake</translation>
    </message>
    <message>
        <source>Расширенная</source>
        <translation>Extended</translation>
    </message>
    <message>
        <source>Выбрать одну случайную комбинацию</source>
        <translation>Pick one random combination</translation>
    </message>
    <message>
        <source>Случайно</source>
        <translation>Random</translation>
    </message>
    <message>
        <source>Выбрать первую комбинацию в списке</source>
        <translation>Pick the first combination in the list</translation>
    </message>
    <message>
        <source>Первая</source>
        <translation>First</translation>
    </message>
    <message>
        <source>Выбрать последнюю комбинацию в списке</source>
        <translation>Pick the last combination in the list</translation>
    </message>
    <message>
        <source>Последняя</source>
        <translation>Last</translation>
    </message>
    <message>
        <source>Выбрать все комбинации (не рекомендуется)</source>
        <translation>Pick all combinations (not recommended)</translation>
    </message>
    <message>
        <source>Все</source>
        <translation>All</translation>
    </message>
    <message>
        <source>Системная игра [вся система]</source>
        <translation>System game [whole system]</translation>
    </message>
    <message>
        <source>Система [все]</source>
        <translation>System [all]</translation>
    </message>
    <message>
        <source>Системная игра [система * комбинации]</source>
        <translation>System game [system * combinations]</translation>
    </message>
    <message>
        <source>Система [комб]</source>
        <translation>System [comb]</translation>
    </message>
    <message>
        <source>Остановить выполнение сценария</source>
        <translation>Stop the scenario run</translation>
    </message>
    <message>
        <source>Остановить</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>Пропустить (игнорировать) эту ставку</source>
        <translation>Skip (ignore) this stake</translation>
    </message>
    <message>
        <source>Пропустить</source>
        <translation>Skip</translation>
    </message>
    <message>
        <source>Не делать ставок (для последовательного выполнения)</source>
        <translation>Make no stakes (for sequential runs)</translation>
    </message>
    <message>
        <source>Не делать ставок</source>
        <translation>No stakes</translation>
    </message>
    <message>
        <source>Удалить ставки</source>
        <translation>Delete stakes</translation>
    </message>
    <message>
        <source>Только новые ставки</source>
        <translation>New stakes only</translation>
    </message>
    <message>
        <source>Все создаваемые ставки</source>
        <translation>All stakes made</translation>
    </message>
</context>
<context>
    <name>SelfUpdate</name>
    <message>
        <source>Недопустимое имя файла в описании обновления: &quot;%s&quot;.</source>
        <translation>Invalid file name in the update description: &quot;%s&quot;.</translation>
    </message>
    <message>
        <source>Не удалось восстановить файлы прерванной установки обновления; их копии остались в папке &quot;%s&quot;.</source>
        <translation>The files of an interrupted update installation could not be restored; their copies remain in the folder &quot;%s&quot;.</translation>
    </message>
    <message>
        <source>Пакет обновления содержит ссылку &quot;%s&quot;, ведущую за пределы его папки.</source>
        <translation>The update package contains the link &quot;%s&quot;, which leads outside its folder.</translation>
    </message>
    <message>
        <source>Пакет обновления содержит файл &quot;%s&quot; недопустимого типа.</source>
        <translation>The update package contains the file &quot;%s&quot; of an invalid type.</translation>
    </message>
    <message>
        <source>Поиск доступных обновлений...</source>
        <translation>Searching for available updates...</translation>
    </message>
    <message>
        <source>Ошибка поиска обновлений!</source>
        <translation>Error searching for updates!</translation>
    </message>
    <message>
        <source>Обновлений не найдено!</source>
        <translation>No updates found!</translation>
    </message>
    <message>
        <source>Файл &quot;%s&quot; не найден!</source>
        <translation>File &quot;%s&quot; not found!</translation>
    </message>
    <message>
        <source>&lt; Описание обновления не доступно &gt;</source>
        <translation>&lt; Update description is not available &gt;</translation>
    </message>
    <message>
        <source>Ошибка системы самообновления программы!</source>
        <translation>Error in the program&apos;s self-update system!</translation>
    </message>
    <message>
        <source>Описание обновления не содержит контрольной суммы пакета.</source>
        <translation>The update description contains no checksum of the package.</translation>
    </message>
    <message>
        <source>Не удалось запустить &quot;%s&quot;: %s</source>
        <translation>Could not start &quot;%s&quot;: %s</translation>
    </message>
    <message>
        <source>Ожидание завершения процесса (файла) &quot;%s&quot; прервано в связи с превышением времени ожидания!</source>
        <translation>Waiting for the process (file) &quot;%s&quot; to finish was aborted because the time-out was exceeded!</translation>
    </message>
    <message>
        <source>Неверная контрольная сумма скачанного файла.</source>
        <translation>Wrong checksum of the downloaded file.</translation>
    </message>
    <message>
        <source>Загрузка и установка обновления &quot;%s&quot;...</source>
        <translation>Downloading and installing update &quot;%s&quot;...</translation>
    </message>
    <message>
        <source>Процесс &quot;%s&quot; завершился с кодом %d.</source>
        <translation>Process &quot;%s&quot; ended with code %d.</translation>
    </message>
    <message>
        <source>Не все файлы удалось вернуть на место; их копии остались в папке &quot;%s&quot;.</source>
        <translation>Not all files could be put back; their copies remain in the folder &quot;%s&quot;.</translation>
    </message>
    <message>
        <source>Ошибка установки обновления!</source>
        <translation>Error installing the update!</translation>
    </message>
    <message>
        <source>Установка обновления &quot;%s&quot; успешно выполнена.</source>
        <translation>Update &quot;%s&quot; was installed successfully.</translation>
    </message>
    <message>
        <source>Для завершения установки необходимо перезапустить программу!</source>
        <translation>Restart the program to complete the installation!</translation>
    </message>
    <message>
        <source>Источник обновления &quot;%s&quot; не является доверенным: допускаются локальный путь, адрес https:// или адрес http:// этого компьютера.</source>
        <translation>The update source &quot;%s&quot; is not trusted: a local path, an https:// address or an http:// address of this computer is allowed.</translation>
    </message>
</context>
<context>
    <name>ServiceWire</name>
    <message>
        <source>Не удалось найти пару идентификаторов &quot;%1&quot; - &quot;%2&quot; в тексте<byte value="xd"/><byte value="xd"/>[%0]!</source>
        <translation>Could not find the pair of identifiers &quot;%1&quot; - &quot;%2&quot; in the text<byte value="xd"/><byte value="xd"/>[%0]!</translation>
    </message>
</context>
<context>
    <name>Spreadsheet</name>
    <message>
        <source>Не удалось создать файл &quot;%s&quot;</source>
        <translation>Could not create file &quot;%s&quot;</translation>
    </message>
    <message>
        <source>Ошибка записи книги</source>
        <translation>Error writing the workbook</translation>
    </message>
    <message>
        <source>Не удалось добавить лист &quot;%s&quot;</source>
        <translation>Could not add sheet &quot;%s&quot;</translation>
    </message>
    <message>
        <source>Ошибка записи</source>
        <translation>Write error</translation>
    </message>
    <message>
        <source>Лист</source>
        <translation>Sheet</translation>
    </message>
</context>
<context>
    <name>StakeAppender</name>
    <message>
        <source>Добавление в конец файла уже проверенной ставки!</source>
        <translation>Appending an already checked stake to the end of the file!</translation>
    </message>
    <message>
        <source>Номер тиража вне допустимого диапазона (1..2147483647)!</source>
        <translation>Draw number outside the allowed range (1..2147483647)!</translation>
    </message>
</context>
<context>
    <name>StakeCheck</name>
    <message>
        <source>Проверка результатов ставок</source>
        <translation>Checking stake results</translation>
    </message>
    <message>
        <source>Проверка результатов ставок...</source>
        <translation>Checking stake results...</translation>
    </message>
</context>
<context>
    <name>StakeGrid</name>
    <message>
        <source>№ тиража</source>
        <translation>Draw no.</translation>
    </message>
    <message>
        <source>Вид ставки</source>
        <translation>Stake kind</translation>
    </message>
    <message>
        <source>Моя ставка</source>
        <translation>My stake</translation>
    </message>
    <message>
        <source>Выборка</source>
        <translation>Sample</translation>
    </message>
    <message>
        <source>Результаты тиража</source>
        <translation>Draw results</translation>
    </message>
    <message>
        <source>Совпадений</source>
        <translation>Matches</translation>
    </message>
    <message>
        <source>Совпадения</source>
        <translation>Matched numbers</translation>
    </message>
    <message>
        <source>Профит</source>
        <translation>Profit</translation>
    </message>
    <message>
        <source>Комментарий</source>
        <translation>Comment</translation>
    </message>
    <message>
        <source>Ставок: %lld</source>
        <translation>Stakes: %lld</translation>
    </message>
</context>
<context>
    <name>StakeLog</name>
    <message>
        <source>Ошибка удаления файла &quot;%s&quot;!</source>
        <translation>Error deleting file &quot;%s&quot;!</translation>
    </message>
    <message>
        <source>Ошибка записи в файл &quot;%s&quot;!</source>
        <translation>Error writing to file &quot;%s&quot;!</translation>
    </message>
</context>
<context>
    <name>StakeMaking</name>
    <message>
        <source>Равно [ = ]</source>
        <translation>Equal [ = ]</translation>
    </message>
    <message>
        <source>Более [ &gt; ]</source>
        <translation>More [ &gt; ]</translation>
    </message>
    <message>
        <source>Не менее [ &gt;= ]</source>
        <translation>Not less [ &gt;= ]</translation>
    </message>
    <message>
        <source>Менее [ &lt; ]</source>
        <translation>Less [ &lt; ]</translation>
    </message>
    <message>
        <source>Не более [ &lt;= ]</source>
        <translation>Not more [ &lt;= ]</translation>
    </message>
    <message>
        <source>Введена некорректная комбинация!</source>
        <translation>An invalid combination was entered!</translation>
    </message>
    <message>
        <source>Необходимо ввести комментарий!</source>
        <translation>A comment must be entered!</translation>
    </message>
</context>
<context>
    <name>StakeRecord</name>
    <message>
        <source>Вручную</source>
        <translation>Manual</translation>
    </message>
    <message>
        <source>Регуляр</source>
        <translation>Regular</translation>
    </message>
    <message>
        <source>Сценарий</source>
        <translation>Scenario</translation>
    </message>
    <message>
        <source>Система</source>
        <translation>System</translation>
    </message>
    <message>
        <source>Ошибка чтения записи из файла ставок!</source>
        <translation>Error reading a record from the stakes file!</translation>
    </message>
    <message>
        <source>Повреждена</source>
        <translation>Damaged</translation>
    </message>
</context>
<context>
    <name>StakesDesk</name>
    <message>
        <source>Обнаружен файл ставок устаревшей версии - имеющиеся в файле ставки будут удалены!</source>
        <translation>A stakes file of an outdated version was found - the stakes in it will be deleted!</translation>
    </message>
    <message>
        <source>Удалить выделенную запись?</source>
        <translation>Delete the selected entry?</translation>
    </message>
    <message>
        <source>Удалить все выделенные записи (всего будет удалено %lld записи(ей))?</source>
        <translation>Delete all selected entries (%lld entries will be deleted)?</translation>
    </message>
    <message>
        <source>Невозможно получить монопольный доступ к файлам данных!

Возможные причины данной ошибки: 

1) Вы пытаетесь запустить вторую копию программы из одного и того же каталога. Корректная работа нескольких копий программы возможна только из разных каталогов.

2) Для программы нет прав на запись в том каталоге, где она расположена. Например: в Windows 7 и выше по умолчанию запрещена запись в c:\Program Files.

Программа будет закрыта!</source>
        <translation>Cannot get exclusive access to the data files!

Possible causes of this error: 

1) You are trying to start a second copy of the program from the same folder. Several copies of the program work correctly only from different folders.

2) The program has no write permission in the folder where it is located. For example, Windows 7 and later forbid writing to c:\Program Files by default.

The program will be closed!</translation>
    </message>
    <message>
        <source>Загрузка файла ставок...</source>
        <translation>Loading the stakes file...</translation>
    </message>
    <message>
        <source>Ошибка чтения файла ставок!</source>
        <translation>Error reading the stakes file!</translation>
    </message>
    <message>
        <source>Файл ставок оканчивается неполной записью (%lld байт); она не читается.</source>
        <translation>The stakes file ends with an incomplete record (%lld bytes); it is not read.</translation>
    </message>
    <message>
        <source>Ошибка создания резервной копии файла ставок!</source>
        <translation>Error creating a backup copy of the stakes file!</translation>
    </message>
    <message>
        <source>Файл ставок оканчивается неполной записью: отброшено байт - %lld. Все целые записи сохранены. Копия файла: %s</source>
        <translation>The stakes file ended with an incomplete record: bytes dropped - %lld. All whole records are kept. Copy of the file: %s</translation>
    </message>
    <message>
        <source>Копия файла: %s. Удалить ставки из файла?</source>
        <translation>Copy of the file: %s. Delete the stakes from the file?</translation>
    </message>
    <message>
        <source>Сохранение файла ставок...</source>
        <translation>Saving the stakes file...</translation>
    </message>
    <message>
        <source>Создание ставки...</source>
        <translation>Creating a stake...</translation>
    </message>
    <message>
        <source>Ошибка добавления записи в файл ставок!</source>
        <translation>Error adding a record to the stakes file!</translation>
    </message>
    <message>
        <source>Создание ставок...</source>
        <translation>Creating stakes...</translation>
    </message>
    <message>
        <source>Создание ставок</source>
        <translation>Creating stakes</translation>
    </message>
    <message>
        <source>Ошибка поиска записи в файле ставок!</source>
        <translation>Error searching for a record in the stakes file!</translation>
    </message>
    <message>
        <source>Удаление ставок...</source>
        <translation>Deleting stakes...</translation>
    </message>
    <message>
        <source>Ошибка удаления записи из файла ставок!</source>
        <translation>Error deleting a record from the stakes file!</translation>
    </message>
    <message>
        <source>Файлы журналов не найдены!</source>
        <translation>No log files found!</translation>
    </message>
    <message>
        <source>Поиск файлов журналов...</source>
        <translation>Searching for log files...</translation>
    </message>
    <message>
        <source>Удаление файлов журналов ставок</source>
        <translation>Deleting stake log files</translation>
    </message>
    <message>
        <source>Всего - %d, обработано - %d, пропущено - %d, предупреждений - %d, ошибок - %d.</source>
        <translation>Total - %d, processed - %d, skipped - %d, warnings - %d, errors - %d.</translation>
    </message>
    <message>
        <source>Ошибка проверки ставок!</source>
        <translation>Error checking stakes!</translation>
    </message>
    <message>
        <source>Запись со индексом %lld повреждена и не проверяется (всего поврежденных записей: %lld).</source>
        <translation>Record with index %lld is damaged and is not checked (damaged records in all: %lld).</translation>
    </message>
</context>
<context>
    <name>StakesFile</name>
    <message>
        <source>Запись со индексом %lld в файле данных не найдена!</source>
        <translation>Record with index %lld not found in the data file!</translation>
    </message>
    <message>
        <source>Запись со индексом %lld прочитана не полностью.</source>
        <translation>Record with index %lld was read only partly.</translation>
    </message>
    <message>
        <source>Ошибка переименования / удаления временного файла ставок %s!</source>
        <translation>Error renaming / deleting the temporary stakes file %s!</translation>
    </message>
    <message>
        <source>Файл ставок не открыт!</source>
        <translation>The stakes file is not open!</translation>
    </message>
</context>
<context>
    <name>SystemCatalog</name>
    <message>
        <source>Загрузка списка систем...</source>
        <translation>Loading the list of systems...</translation>
    </message>
    <message>
        <source>Список систем не доступен!</source>
        <translation>The list of systems is not available!</translation>
    </message>
    <message>
        <source>Ошибка загрузки списка систем!</source>
        <translation>Error loading the list of systems!</translation>
    </message>
    <message>
        <source>Загрузка &quot;%s&quot;...</source>
        <translation>Loading &quot;%s&quot;...</translation>
    </message>
    <message>
        <source>Количество скачанных комбинаций ( %d ) отличается от ожидаемого значения ( %d )</source>
        <translation>The number of downloaded combinations ( %d ) differs from the expected value ( %d )</translation>
    </message>
    <message>
        <source>Ошибка загрузки системы #%d!</source>
        <translation>Error loading system #%d!</translation>
    </message>
    <message>
        <source>Ошибка добавления системы!</source>
        <translation>Error adding the system!</translation>
    </message>
    <message>
        <source>Ошибка изменения системы!</source>
        <translation>Error changing the system!</translation>
    </message>
    <message>
        <source>Проверка гарантии системы...</source>
        <translation>Checking the system&apos;s guarantee...</translation>
    </message>
    <message>
        <source>Система не дает заявленной гарантии &quot;%d при %d&quot;: проверка нашла %s.</source>
        <translation>The system does not give the claimed guarantee &quot;%d if %d&quot;: the check found %s.</translation>
    </message>
    <message>
        <source>никакой гарантии</source>
        <translation>no guarantee</translation>
    </message>
    <message>
        <source>Сохранение &quot;%s&quot;...</source>
        <translation>Saving &quot;%s&quot;...</translation>
    </message>
    <message>
        <source>Ошибка сохранения системы #%d!</source>
        <translation>Error saving system #%d!</translation>
    </message>
    <message>
        <source>Вы можете удалять только свои системы!</source>
        <translation>You can delete only your own systems!</translation>
    </message>
    <message>
        <source>Ошибка удаления системы!</source>
        <translation>Error deleting the system!</translation>
    </message>
    <message>
        <source>Удаление &quot;%s&quot;...</source>
        <translation>Deleting &quot;%s&quot;...</translation>
    </message>
</context>
<context>
    <name>Systems</name>
    <message>
        <source>Некорректная комбинация: &quot;%s&quot;!</source>
        <translation>Invalid combination: &quot;%s&quot;!</translation>
    </message>
    <message>
        <source>Система для %d чисел не найдена или не загружена на компьютер!</source>
        <translation>No system for %d numbers was found or it is not downloaded to this computer!</translation>
    </message>
    <message>
        <source>Перед системной игрой необходимо предварительно загрузить системы на Ваш компьютер через меню &quot;Системы&quot; - &quot;Загрузить&quot;.</source>
        <translation>Before a system game, download the systems to your computer with the menu &quot;Systems&quot; - &quot;Download&quot;.</translation>
    </message>
    <message>
        <source>Название системы должно быть указано обязательно!</source>
        <translation>The system name is required!</translation>
    </message>
    <message>
        <source>Указано недопустмое количество используемых чисел!</source>
        <translation>The number of numbers used is not allowed!</translation>
    </message>
    <message>
        <source>Указан недопустмый размер блока!</source>
        <translation>The block size is not allowed!</translation>
    </message>
    <message>
        <source>Имя автора должно быть указано обязательно!</source>
        <translation>The author&apos;s name is required!</translation>
    </message>
    <message>
        <source>Описание системы должно быть указано обязательно!</source>
        <translation>The system description is required!</translation>
    </message>
    <message>
        <source>Содержимое системы должно быть указано обязательно!</source>
        <translation>The system contents are required!</translation>
    </message>
    <message>
        <source>Ошибка загрузки комбинаций системы!</source>
        <translation>Error loading the system&apos;s combinations!</translation>
    </message>
    <message>
        <source>Недопустимые параметры системы: %d чисел, &quot;%d при %d&quot;!</source>
        <translation>Invalid system parameters: %d numbers, &quot;%d if %d&quot;!</translation>
    </message>
    <message>
        <source>%d при %d</source>
        <translation>%d if %d</translation>
    </message>
</context>
<context>
    <name>SystemsDesk</name>
    <message>
        <source>Подождите пожалуйста...</source>
        <translation>Please wait...</translation>
    </message>
    <message>
        <source>Создание ставок...</source>
        <translation>Creating stakes...</translation>
    </message>
    <message>
        <source>Ошибка добавления записи в файл ставок!</source>
        <translation>Error adding a record to the stakes file!</translation>
    </message>
</context>
<context>
    <name>TextForms</name>
    <message>
        <source>Тираж № %d от %s, значения: %s</source>
        <translation>Draw no. %d of %s, numbers: %s</translation>
    </message>
    <message>
        <source>Некорректная комбинация: &quot;%s&quot;!</source>
        <translation>Invalid combination: &quot;%s&quot;!</translation>
    </message>
    <message>
        <source>Строка %zu длиннее 64 КБ!</source>
        <translation>Line %zu is longer than 64 KB!</translation>
    </message>
</context>
<context>
    <name>Workspace</name>
    <message>
        <source>Загрузка файла конфигурации...</source>
        <translation>Loading the configuration file...</translation>
    </message>
    <message>
        <source>Ошибка чтения файла конфигурации!</source>
        <translation>Error reading the configuration file!</translation>
    </message>
    <message>
        <source>Сохранение файла конфигурации...</source>
        <translation>Saving the configuration file...</translation>
    </message>
    <message>
        <source>Ошибка записи в файл конфигурации!</source>
        <translation>Error writing to the configuration file!</translation>
    </message>
    <message>
        <source>Файл наименований фильтров &quot;%s&quot; не был загружен при запуске программы, поэтому изменения в него не записаны.</source>
        <translation>The filter names file &quot;%s&quot; was not loaded at start-up, so the changes were not written to it.</translation>
    </message>
    <message>
        <source>Фильтрация комбинаций...</source>
        <translation>Filtering combinations...</translation>
    </message>
    <message>
        <source>Не выбран метод расчета статистики (cb: cbDrawsStatType)!</source>
        <translation>No statistics method is selected (cb: cbDrawsStatType)!</translation>
    </message>
    <message>
        <source>Метод &quot;NUMS&quot; не найден!</source>
        <translation>Method &quot;NUMS&quot; not found!</translation>
    </message>
    <message>
        <source>Загрузка файла тиражей...</source>
        <translation>Loading the draws file...</translation>
    </message>
    <message>
        <source>Ошибка чтения файла тиражей!</source>
        <translation>Error reading the draws file!</translation>
    </message>
    <message>
        <source>В файле тиражей найдено записей с некорректными числами (вне 1..45 или повторяющимися): %zu. Эти записи пропущены.</source>
        <translation>Records with invalid numbers (outside 1..45 or repeated) found in the draws file: %zu. These records were skipped.</translation>
    </message>
    <message>
        <source> Копия файла: %s</source>
        <translation> Copy of the file: %s</translation>
    </message>
    <message>
        <source>Сохранение файла тиражей...</source>
        <translation>Saving the draws file...</translation>
    </message>
    <message>
        <source>Ошибка записи в файл тиражей!</source>
        <translation>Error writing to the draws file!</translation>
    </message>
    <message>
        <source>Удалить выделенную запись?</source>
        <translation>Delete the selected entry?</translation>
    </message>
    <message>
        <source>Удалить все выделенные записи (всего будет удалено %d записи(ей))?</source>
        <translation>Delete all selected entries (%d entries will be deleted)?</translation>
    </message>
    <message>
        <source>Удаление выделенных тиражей....</source>
        <translation>Deleting selected draws....</translation>
    </message>
    <message>
        <source>Импорт тиражей из файла &quot;%s&quot;...</source>
        <translation>Importing draws from file &quot;%s&quot;...</translation>
    </message>
    <message>
        <source>Экспорт тиражей в файл &quot;%s&quot;...</source>
        <translation>Exporting draws to file &quot;%s&quot;...</translation>
    </message>
    <message>
        <source>Данные открыты только для чтения - изменения не сохраняются!</source>
        <translation>The data is open read-only - changes are not saved!</translation>
    </message>
    <message>
        <source>Файл не был прочитан - изменения не сохраняются, чтобы не испортить его!</source>
        <translation>The file was not read - changes are not saved so as not to damage it!</translation>
    </message>
    <message>
        <source>Файл тиражей не был прочитан - изменения архива не сохраняются, чтобы не испортить файл!</source>
        <translation>The draws file was not read - changes to the archive are not saved so as not to damage the file!</translation>
    </message>
</context>
</TS>
