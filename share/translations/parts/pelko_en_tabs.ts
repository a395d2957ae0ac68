<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ru">
<context>
    <name>pelko::TAnalysisViews</name>
    <message>
        <source>Вкладка &quot;Графики&quot;</source>
        <translation>Tab &quot;Graphs&quot;</translation>
    </message>
    <message>
        <source>Скрыть / показать вкладку &quot;Графики&quot;</source>
        <translation>Hide / show the tab &quot;Graphs&quot;</translation>
    </message>
    <message>
        <source>Вкладка &quot;Карта&quot;</source>
        <translation>Tab &quot;Card&quot;</translation>
    </message>
    <message>
        <source>Скрыть / показать вкладку &quot;Карта тиражей&quot;</source>
        <translation>Hide / show the tab &quot;Draw card&quot;</translation>
    </message>
    <message>
        <source>Вкладка &quot;Схема&quot;</source>
        <translation>Tab &quot;Layout&quot;</translation>
    </message>
    <message>
        <source>Скрыть / показать вкладку &quot;Схема выпадения номеров&quot;</source>
        <translation>Hide / show the tab &quot;Number layout&quot;</translation>
    </message>
    <message>
        <source>Вкладка &quot;Неделя&quot;</source>
        <translation>Tab &quot;Week&quot;</translation>
    </message>
    <message>
        <source>Скрыть / показать вкладку &quot;Неделя&quot;</source>
        <translation>Hide / show the tab &quot;Week&quot;</translation>
    </message>
    <message>
        <source>Графики</source>
        <translation>Graphs</translation>
    </message>
    <message>
        <source>Карта</source>
        <translation>Card</translation>
    </message>
    <message>
        <source>Схема</source>
        <translation>Layout</translation>
    </message>
    <message>
        <source>Неделя</source>
        <translation>Week</translation>
    </message>
    <message>
        <source>Количество повторов в зависимости от тиража</source>
        <translation>Repeats per draw</translation>
    </message>
    <message>
        <source>Распределение сумм тиражей и всех возможных комбинаций</source>
        <translation>Sum distribution of draws and all combinations</translation>
    </message>
    <message>
        <source>Распределение сумм всех возможных комбинаций и архива тиражей одновременно</source>
        <translation>Sum distribution of all possible combinations and of the draw archive together</translation>
    </message>
    <message>
        <source>Идет сбор статистики....</source>
        <translation>Collecting statistics....</translation>
    </message>
</context>
<context>
    <name>pelko::TCardTab</name>
    <message>
        <source>Оставить выделенные</source>
        <translation>Keep selected</translation>
    </message>
    <message>
        <source>В списке комбинаций оставить комбинации с выделенными значениями</source>
        <translation>Keep the combinations holding the selected values in the combination list</translation>
    </message>
    <message>
        <source>Удалить выделенные</source>
        <translation>Remove selected</translation>
    </message>
    <message>
        <source>Из списка комбинаций удалить комбинации с выделенными  значениями</source>
        <translation>Remove the combinations holding the selected  values from the combination list</translation>
    </message>
    <message>
        <source>Экспорт карты тиражей в Microsoft Excel</source>
        <translation>Export the draw card to Microsoft Excel</translation>
    </message>
    <message>
        <source>Экспорт в Excel</source>
        <translation>Export to Excel</translation>
    </message>
    <message>
        <source>Выделять каналы в карте тиражей</source>
        <translation>Highlight channels in the draw card</translation>
    </message>
    <message>
        <source>Выделять цветами каналы в карте тиражей</source>
        <translation>Colour the channels in the draw card</translation>
    </message>
    <message>
        <source>Выделять последовательности в карте тиражей</source>
        <translation>Highlight sequences in the draw card</translation>
    </message>
    <message>
        <source>Выделять цветами последовательности в карте тиражей</source>
        <translation>Colour the sequences in the draw card</translation>
    </message>
    <message>
        <source>Обновление карты тиражей...</source>
        <translation>Updating the draw card...</translation>
    </message>
    <message>
        <source>Карта</source>
        <translation>Card</translation>
    </message>
    <message>
        <source>Тираж</source>
        <translation>Draw</translation>
    </message>
</context>
<context>
    <name>pelko::TCatalogueModel</name>
    <message>
        <source>Тип</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Название</source>
        <translation>Title</translation>
    </message>
    <message>
        <source>Автор</source>
        <translation>Author</translation>
    </message>
    <message>
        <source>Программа</source>
        <translation>Program</translation>
    </message>
    <message>
        <source>Версия</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>Язык</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>Создан</source>
        <translation>Created</translation>
    </message>
    <message>
        <source>Рейтинг</source>
        <translation>Rating</translation>
    </message>
    <message>
        <source>Оценок</source>
        <translation>Ratings</translation>
    </message>
    <message>
        <source>Ваша оценка</source>
        <translation>Your rating</translation>
    </message>
    <message>
        <source>Загрузок</source>
        <translation>Downloads</translation>
    </message>
    <message>
        <source>Последняя</source>
        <translation>Last</translation>
    </message>
    <message>
        <source>Комментарии</source>
        <translation>Comments</translation>
    </message>
    <message>
        <source>Мой</source>
        <translation>Mine</translation>
    </message>
    <message>
        <source>Общий</source>
        <translation>Shared</translation>
    </message>
    <message>
        <source>Универсальный</source>
        <translation>Universal</translation>
    </message>
    <message>
        <source>Скрытый</source>
        <translation>Hidden</translation>
    </message>
</context>
<context>
    <name>pelko::TCataloguePanel</name>
    <message>
        <source>Скрытые</source>
        <translation>Hidden</translation>
    </message>
    <message>
        <source>Все, включая скрытые</source>
        <translation>All, hidden included</translation>
    </message>
    <message>
        <source>Все, кроме скрытых (по умолчанию)</source>
        <translation>All but hidden (default)</translation>
    </message>
    <message>
        <source>Только мои</source>
        <translation>Only mine</translation>
    </message>
    <message>
        <source>Только публичные</source>
        <translation>Only public</translation>
    </message>
    <message>
        <source>С моими оценками</source>
        <translation>Rated by me</translation>
    </message>
    <message>
        <source>Без моих оценок</source>
        <translation>Not rated by me</translation>
    </message>
    <message>
        <source>Новые (24 часа с момента публикации)</source>
        <translation>New (published in the last 24 hours)</translation>
    </message>
    <message>
        <source>[ 1 ] - Бесполезно</source>
        <translation>[ 1 ] - Useless</translation>
    </message>
    <message>
        <source>[ 2 ] - Плохо</source>
        <translation>[ 2 ] - Poor</translation>
    </message>
    <message>
        <source>[ 3 ] - Удовлетворительно</source>
        <translation>[ 3 ] - Fair</translation>
    </message>
    <message>
        <source>[ 4 ] - Хорошо</source>
        <translation>[ 4 ] - Good</translation>
    </message>
    <message>
        <source>[ 5 ] - Отлично</source>
        <translation>[ 5 ] - Excellent</translation>
    </message>
    <message>
        <source>Online каталог сценариев</source>
        <translation>Online scenario catalogue</translation>
    </message>
    <message>
        <source>Обновить</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>Перезагрузить каталог с сервера</source>
        <translation>Reload the catalogue from the server</translation>
    </message>
    <message>
        <source>Скачать из каталога</source>
        <translation>Download from the catalogue</translation>
    </message>
    <message>
        <source>Скачать выбранный сценарий из online-каталога</source>
        <translation>Download the selected scenario from the online catalogue</translation>
    </message>
    <message>
        <source>Свойства сценария</source>
        <translation>Scenario properties</translation>
    </message>
    <message>
        <source>Просмотр сведений о выделенном сценарии</source>
        <translation>View the details of the selected scenario</translation>
    </message>
    <message>
        <source>Просмотр оценок</source>
        <translation>View ratings</translation>
    </message>
    <message>
        <source>Просмотр оценок сценария пользователями</source>
        <translation>View the users&apos; ratings of the scenario</translation>
    </message>
    <message>
        <source>Установить оценку &quot;%1&quot;</source>
        <translation>Rate &quot;%1&quot;</translation>
    </message>
    <message>
        <source>Скрыть сценарий</source>
        <translation>Hide scenario</translation>
    </message>
    <message>
        <source>Исключить сценарий из Вашего списка</source>
        <translation>Remove the scenario from your list</translation>
    </message>
    <message>
        <source>Удалить оценку</source>
        <translation>Remove rating</translation>
    </message>
    <message>
        <source>Удалить Вашу оценку</source>
        <translation>Remove your rating</translation>
    </message>
    <message>
        <source>Опубликовать</source>
        <translation>Publish</translation>
    </message>
    <message>
        <source>Опубликовать текущий сценарий в online-каталоге</source>
        <translation>Publish the current scenario in the online catalogue</translation>
    </message>
    <message>
        <source>Изменить</source>
        <translation>Replace</translation>
    </message>
    <message>
        <source>Заменить выделенный сценарий в online-каталоге текущим</source>
        <translation>Replace the selected scenario in the online catalogue with the current one</translation>
    </message>
    <message>
        <source>Удалить</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Удалить выделенный сценарий из online-каталога</source>
        <translation>Delete the selected scenario from the online catalogue</translation>
    </message>
    <message>
        <source>Скачать</source>
        <translation>Download</translation>
    </message>
    <message>
        <source>Комментарий</source>
        <translation>Comment</translation>
    </message>
    <message>
        <source>Вы можете оставить свой комментарий:</source>
        <translation>You may leave a comment:</translation>
    </message>
    <message>
        <source>Вы действительно хотите удалить сценарий &quot;%1&quot;?</source>
        <translation>Do you really want to delete the scenario &quot;%1&quot;?</translation>
    </message>
    <message>
        <source>Предупреждение</source>
        <translation>Warning</translation>
    </message>
</context>
<context>
    <name>pelko::TDownloadActions</name>
    <message>
        <source>Загрузка</source>
        <translation>Download</translation>
    </message>
    <message>
        <source>Загрузка архива тиражей с сайта лотереи</source>
        <translation>Download the draw archive from the lottery site</translation>
    </message>
    <message>
        <source>Автозагрузка при запуске программы</source>
        <translation>Download at program start</translation>
    </message>
    <message>
        <source>По запросу (по умолчанию)</source>
        <translation>On request (default)</translation>
    </message>
    <message>
        <source>Спросить пользователя</source>
        <translation>Ask the user</translation>
    </message>
    <message>
        <source>Автоматически</source>
        <translation>Automatically</translation>
    </message>
    <message>
        <source>Автоматическая загрузка тиражей при запуске программы</source>
        <translation>Download the draws automatically at program start</translation>
    </message>
    <message>
        <source>Отключено</source>
        <translation>Off</translation>
    </message>
    <message>
        <source>Без автоматической загрузки при запуске программы</source>
        <translation>No automatic download at program start</translation>
    </message>
    <message>
        <source>Параметры proxy-сервера</source>
        <translation>Proxy server settings</translation>
    </message>
    <message>
        <source>Загрузка архива тиражей...</source>
        <translation>Downloading the draw archive...</translation>
    </message>
    <message>
        <source>Обновить список тиражей?

Для выполнения обновления необходимо действующее подключение к сети Интернет.</source>
        <translation>Update the draw list?

The update needs a working Internet connection.</translation>
    </message>
</context>
<context>
    <name>pelko::TFormChanceReport</name>
    <message>
        <source>Наблюдалось</source>
        <translation>Observed</translation>
    </message>
    <message>
        <source>Ожидается при случайной игре</source>
        <translation>Expected with random play</translation>
    </message>
    <message>
        <source>Тиражей</source>
        <translation>Draws</translation>
    </message>
    <message>
        <source>Ставок</source>
        <translation>Stakes</translation>
    </message>
    <message>
        <source>Стоимость</source>
        <translation>Cost</translation>
    </message>
    <message>
        <source>Совпадений: %1</source>
        <translation>Matches: %1</translation>
    </message>
    <message>
        <source>Выигрыш</source>
        <translation>Prize</translation>
    </message>
    <message>
        <source>Профит</source>
        <translation>Profit</translation>
    </message>
    <message>
        <source>Доходность</source>
        <translation>Return</translation>
    </message>
    <message>
        <source>95 % интервал профита</source>
        <translation>Profit interval (95 %)</translation>
    </message>
    <message>
        <source>p (случайная игра не хуже)</source>
        <translation>p (random play does as well)</translation>
    </message>
    <message>
        <source>Сравнение со случайной игрой</source>
        <translation>Compared with random play</translation>
    </message>
    <message>
        <source>Случайных розыгрышей на каждый тираж: %1, начальное число: %2.</source>
        <translation>Random draws per tested draw: %1, seed: %2.</translation>
    </message>
    <message>
        <source>Моделирование прервано: интервал и p-значения не вычислены.</source>
        <translation>The simulation was stopped: no interval and no p-values.</translation>
    </message>
    <message>
        <source>Весь тест</source>
        <translation>The whole test</translation>
    </message>
    <message>
        <source>Варианты строк (поправка Холма на %1 вариантов)</source>
        <translation>Line variants (Holm's adjustment over %1 variants)</translation>
    </message>
    <message>
        <source>Строка</source>
        <translation>Line</translation>
    </message>
    <message>
        <source>Вариант</source>
        <translation>Variant</translation>
    </message>
    <message>
        <source>p (Холм)</source>
        <translation>p (Holm)</translation>
    </message>
    <message>
        <source>Накопленный профит и 95 % интервал случайной игры</source>
        <translation>Cumulative profit and the 95 % band of random play</translation>
    </message>
    <message>
        <source>Профит сценария</source>
        <translation>Scenario profit</translation>
    </message>
    <message>
        <source>95 % случайной игры</source>
        <translation>Random play (95 %)</translation>
    </message>
    <message>
        <source>Тираж теста</source>
        <translation>Tested draw</translation>
    </message>
</context>
<context>
    <name>pelko::TFormMulti</name>
    <message>
        <source>Добавление мультиставки</source>
        <translation>Add multi-stake</translation>
    </message>
    <message>
        <source>Номер тиража</source>
        <translation>Draw number</translation>
    </message>
    <message>
        <source>Количество тиражей, на которые нужно сделать ставку (начиная с указанного)</source>
        <translation>Number of draws to stake on (starting with the given one)</translation>
    </message>
    <message>
        <source>Номер тиража:</source>
        <translation>Draw number:</translation>
    </message>
    <message>
        <source>Кол-во тиражей:</source>
        <translation>Draws:</translation>
    </message>
    <message>
        <source>Комментарий к ставке:</source>
        <translation>Stake comment:</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>pelko::TFormProxy</name>
    <message>
        <source>Параметры proxy-сервера</source>
        <translation>Proxy server settings</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Не использовать proxy-сервер</source>
        <translation>No proxy server</translation>
    </message>
    <message>
        <source>Автоматический поиск сервера (возможны задержки)</source>
        <translation>Find a server automatically (may be slow)</translation>
    </message>
    <message>
        <source>Ручной выбор proxy-сервера:</source>
        <translation>Manual proxy server:</translation>
    </message>
    <message>
        <source>Имя пользователя (не обязательно)</source>
        <translation>User name (optional)</translation>
    </message>
    <message>
        <source>Пароль (не обязательно)</source>
        <translation>Password (optional)</translation>
    </message>
    <message>
        <source>Имя или адрес сервера:</source>
        <translation>Server name or address:</translation>
    </message>
    <message>
        <source>Порт:</source>
        <translation>Port:</translation>
    </message>
    <message>
        <source>Тип:</source>
        <translation>Type:</translation>
    </message>
    <message>
        <source>Имя пользователя:</source>
        <translation>User name:</translation>
    </message>
    <message>
        <source>Пароль:</source>
        <translation>Password:</translation>
    </message>
    <message>
        <source>Адреса сервисов</source>
        <translation>Service addresses</translation>
    </message>
    <message>
        <source>Сайт лотереи:</source>
        <translation>Lottery site:</translation>
    </message>
    <message>
        <source>Список proxy-серверов:</source>
        <translation>Proxy server list:</translation>
    </message>
    <message>
        <source>Файл сертификатов (CA):</source>
        <translation>Certificate file (CA):</translation>
    </message>
</context>
<context>
    <name>pelko::TFormRepeats</name>
    <message>
        <source>Количество повторов в зависимости от тиража</source>
        <translation>Repeats per draw</translation>
    </message>
    <message>
        <source>Количество тиражей, использующихся для расчета статистики</source>
        <translation>Number of draws used to compute the statistics</translation>
    </message>
    <message>
        <source>Рассчитать</source>
        <translation>Calculate</translation>
    </message>
    <message>
        <source>Тиражей:</source>
        <translation>Draws:</translation>
    </message>
    <message>
        <source>Глубина:</source>
        <translation>Depth:</translation>
    </message>
    <message>
        <source>Идет сбор статистики....</source>
        <translation>Collecting statistics....</translation>
    </message>
    <message>
        <source>Создание графиков...</source>
        <translation>Building graphs...</translation>
    </message>
</context>
<context>
    <name>pelko::TFormScrPublic</name>
    <message>
        <source>Свойства сценария</source>
        <translation>Scenario properties</translation>
    </message>
    <message>
        <source>Автор сценария</source>
        <translation>The scenario&apos;s author</translation>
    </message>
    <message>
        <source>Язык сценария</source>
        <translation>The scenario&apos;s language</translation>
    </message>
    <message>
        <source>Название сценария</source>
        <translation>The scenario&apos;s title</translation>
    </message>
    <message>
        <source>Сценарий виден всем пользователям</source>
        <translation>Visible to all users</translation>
    </message>
    <message>
        <source>Сценарий виден только мне</source>
        <translation>Visible to me only</translation>
    </message>
    <message>
        <source> Доступность </source>
        <translation> Visibility </translation>
    </message>
    <message>
        <source>Разрешаете ли Вы использовать данный сценарий другим членам сообщества</source>
        <translation>Whether other members of the community may use this scenario</translation>
    </message>
    <message>
        <source>Только в &quot;%1&quot;</source>
        <translation>Only in &quot;%1&quot;</translation>
    </message>
    <message>
        <source>В любом приложении</source>
        <translation>In any application</translation>
    </message>
    <message>
        <source> Применяемость </source>
        <translation> Applicability </translation>
    </message>
    <message>
        <source>В каком приложении можно использовать данный сценарий</source>
        <translation>Which applications may use this scenario</translation>
    </message>
    <message>
        <source>Автор:</source>
        <translation>Author:</translation>
    </message>
    <message>
        <source>Язык:</source>
        <translation>Language:</translation>
    </message>
    <message>
        <source>Название:</source>
        <translation>Title:</translation>
    </message>
    <message>
        <source>Отправить сценарий на сервер</source>
        <translation>Send the scenario to the server</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Описание:</source>
        <translation>Description:</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Название сценария должно быть указано обязательно!</source>
        <translation>The scenario&apos;s title must be given!</translation>
    </message>
    <message>
        <source>Сценарий с таким названием уже существует!</source>
        <translation>A scenario with this title already exists!</translation>
    </message>
    <message>
        <source>Выберите другое название.</source>
        <translation>Choose another title.</translation>
    </message>
    <message>
        <source>Имя автора должно быть указано обязательно!</source>
        <translation>The author&apos;s name must be given!</translation>
    </message>
</context>
<context>
    <name>pelko::TFormScrRates</name>
    <message>
        <source>Оценки пользователей</source>
        <translation>User ratings</translation>
    </message>
    <message>
        <source>Имя</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Оценка</source>
        <translation>Rating</translation>
    </message>
    <message>
        <source>Дата</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Программа</source>
        <translation>Program</translation>
    </message>
    <message>
        <source>Версия</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>Комментарии</source>
        <translation>Comments</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>pelko::TFormScript</name>
    <message>
        <source>Комментарии (можно оставить пустым)</source>
        <translation>Comments (may be left empty)</translation>
    </message>
    <message>
        <source>Начальный список комбинаций</source>
        <translation>Starting combination list</translation>
    </message>
    <message>
        <source>Исключить указанное количество тиражей из списка комбинаций перед применением фильтров</source>
        <translation>Remove this number of draws from the combination list before the filters apply</translation>
    </message>
    <message>
        <source>В случае неоднозначного результата после применения фильтров выполнить действие</source>
        <translation>Action to take when the filters leave an ambiguous result</translation>
    </message>
    <message>
        <source>Удалить все ставки перед выполнением (накопление только рейтинга)</source>
        <translation>Delete all stakes before the run (accumulate the rating only)</translation>
    </message>
    <message>
        <source>Перед выполнением строки будет очищен файл ставок (для очень &quot;массивных&quot; сценариев, дающих огромное количество ставок за раз)
На накопление рейтинга не влияет</source>
        <translation>The stakes file is cleared before the line runs (for very &quot;massive&quot; scenarios that make a huge number of stakes at once)
Does not affect the rating accumulation</translation>
    </message>
    <message>
        <source>Только новые ставки (пропускать те ставки, которые уже есть в списке)</source>
        <translation>New stakes only (skip the stakes already in the list)</translation>
    </message>
    <message>
        <source>Если комбинация уже есть в списке ставок, то она не будет добавлена в список ставок</source>
        <translation>A combination already in the stake list is not added to it again</translation>
    </message>
    <message>
        <source>Опции</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>Кол-во тиражей:</source>
        <translation>Draws:</translation>
    </message>
    <message>
        <source>Начальный список комбинаций:</source>
        <translation>Starting combination list:</translation>
    </message>
    <message>
        <source>В случае неоднозначного результата после применения фильтров:</source>
        <translation>When the filters leave an ambiguous result:</translation>
    </message>
    <message>
        <source>Фильтры</source>
        <translation>Filters</translation>
    </message>
    <message>
        <source>Фильтр %1</source>
        <translation>Filter %1</translation>
    </message>
    <message>
        <source>Редактировать фильтр</source>
        <translation>Edit filter</translation>
    </message>
    <message>
        <source>Фильтр %1:</source>
        <translation>Filter %1:</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Комментарии:</source>
        <translation>Comments:</translation>
    </message>
</context>
<context>
    <name>pelko::TFormStake</name>
    <message>
        <source>Добавление ставки</source>
        <translation>Add stake</translation>
    </message>
    <message>
        <source>Номер первого тиража</source>
        <translation>Number of the first draw</translation>
    </message>
    <message>
        <source>Количество тиражей, на которые нужно сделать ставку (начиная с указанного)</source>
        <translation>Number of draws to stake on (starting with the given one)</translation>
    </message>
    <message>
        <source>Введите числа, разделенные точкой с запятой или запятой</source>
        <translation>Enter numbers separated by semicolons or commas</translation>
    </message>
    <message>
        <source>Сумма введенных чисел</source>
        <translation>Sum of the entered numbers</translation>
    </message>
    <message>
        <source>Комментарий к ставке</source>
        <translation>Stake comment</translation>
    </message>
    <message>
        <source>Номер тиража:</source>
        <translation>Draw number:</translation>
    </message>
    <message>
        <source>Кол-во тиражей:</source>
        <translation>Draws:</translation>
    </message>
    <message>
        <source>Ставка:</source>
        <translation>Stake:</translation>
    </message>
    <message>
        <source>Сумма:</source>
        <translation>Sum:</translation>
    </message>
    <message>
        <source>Комментарий к ставке:</source>
        <translation>Stake comment:</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>pelko::TFormStakeFilter</name>
    <message>
        <source>Удаление по условию</source>
        <translation>Delete by condition</translation>
    </message>
    <message>
        <source>Режим сравнения с количеством совпадений</source>
        <translation>How to compare with the match count</translation>
    </message>
    <message>
        <source>Количество совпадений</source>
        <translation>Match count</translation>
    </message>
    <message>
        <source>Выберите условие:</source>
        <translation>Choose the condition:</translation>
    </message>
    <message>
        <source>Удалить ставки</source>
        <translation>Delete stakes</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>pelko::TFormSysGen</name>
    <message>
        <source>Создание системы</source>
        <translation>Making a system</translation>
    </message>
    <message>
        <source>Количество чисел системы (N)</source>
        <translation>How many numbers the system covers (N)</translation>
    </message>
    <message>
        <source>Сколько выпавших чисел окажется среди N (m)</source>
        <translation>How many drawn numbers are among the N (m)</translation>
    </message>
    <message>
        <source>Сколько из них гарантированно угадает одна комбинация (k)</source>
        <translation>How many of them one combination is sure to match (k)</translation>
    </message>
    <message>
        <source>Время поиска в секундах</source>
        <translation>The search time in seconds</translation>
    </message>
    <message>
        <source>Начальное значение генератора случайных чисел</source>
        <translation>The seed of the random number generator</translation>
    </message>
    <message>
        <source>Чисел (N):</source>
        <translation>Numbers (N):</translation>
    </message>
    <message>
        <source>при</source>
        <translation>if</translation>
    </message>
    <message>
        <source>Гарантия (k при m):</source>
        <translation>Guarantee (k if m):</translation>
    </message>
    <message>
        <source>Время поиска, с:</source>
        <translation>Search time, s:</translation>
    </message>
    <message>
        <source>Начальное значение:</source>
        <translation>Seed:</translation>
    </message>
    <message>
        <source>Создать</source>
        <translation>Make</translation>
    </message>
    <message>
        <source>Стоп</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>Сохранить</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Сохранить систему в папке &quot;Systems&quot;</source>
        <translation>Save the system in the folder &quot;Systems&quot;</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Поиск системы...</source>
        <translation>Searching for a system...</translation>
    </message>
    <message>
        <source>Поиск системы... Лучший размер: %1</source>
        <translation>Searching for a system... Best size: %1</translation>
    </message>
    <message>
        <source>Ошибка создания системы!</source>
        <translation>Error making the system!</translation>
    </message>
    <message>
        <source>Система не найдена.</source>
        <translation>No system found.</translation>
    </message>
    <message>
        <source>Комбинаций: %1</source>
        <translation>Combinations: %1</translation>
    </message>
    <message>
        <source>Жадный алгоритм: %1</source>
        <translation>Greedy algorithm: %1</translation>
    </message>
    <message>
        <source>Нижняя граница Шёнхейма: %1</source>
        <translation>Schönheim lower bound: %1</translation>
    </message>
    <message>
        <source>Проверенная гарантия: %1</source>
        <translation>Verified guarantee: %1</translation>
    </message>
    <message>
        <source>никакой гарантии</source>
        <translation>no guarantee</translation>
    </message>
    <message>
        <source>Гарантия &quot;%1 при %2&quot; не подтверждена!</source>
        <translation>The guarantee &quot;%1 if %2&quot; is not confirmed!</translation>
    </message>
    <message>
        <source>Поиск остановлен.</source>
        <translation>The search was stopped.</translation>
    </message>
    <message>
        <source>В папке &quot;Systems&quot; уже есть системы для %1 чисел:
%2

Заменить их новой системой?</source>
        <translation>The folder &quot;Systems&quot; already holds systems for %1 numbers:
%2

Replace them with the new system?</translation>
    </message>
    <message>
        <source>Ошибка сохранения системы!</source>
        <translation>Error saving the system!</translation>
    </message>
    <message>
        <source>Система сохранена в файле &quot;%1&quot;.</source>
        <translation>The system was saved in the file &quot;%1&quot;.</translation>
    </message>
</context>
<context>
    <name>pelko::TFormSystem</name>
    <message>
        <source>Системы (*.dat);;Текстовые файлы (*.txt);;Все файлы (*)</source>
        <translation>Systems (*.dat);;Text files (*.txt);;All files (*)</translation>
    </message>
    <message>
        <source>Система</source>
        <translation>System</translation>
    </message>
    <message>
        <source>Название системы</source>
        <translation>The system&apos;s title</translation>
    </message>
    <message>
        <source>Количество используемых чисел</source>
        <translation>How many numbers the system uses</translation>
    </message>
    <message>
        <source>Длина одной комбинации</source>
        <translation>The length of one combination</translation>
    </message>
    <message>
        <source>Длина блока</source>
        <translation>The block length</translation>
    </message>
    <message>
        <source>Количество комбинаций в списке</source>
        <translation>How many combinations the list holds</translation>
    </message>
    <message>
        <source>Автор системы</source>
        <translation>The system&apos;s author</translation>
    </message>
    <message>
        <source>Описание системы</source>
        <translation>The system&apos;s description</translation>
    </message>
    <message>
        <source>Ссылка на интернет-ресурс</source>
        <translation>A link to a web page</translation>
    </message>
    <message>
        <source>Открыть</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>Открыть ссылку в браузере</source>
        <translation>Open the link in the browser</translation>
    </message>
    <message>
        <source>Время создания системы</source>
        <translation>When the system was made</translation>
    </message>
    <message>
        <source>Список комбинаций системы</source>
        <translation>The system&apos;s combinations</translation>
    </message>
    <message>
        <source>Копировать в буфер обмена</source>
        <translation>Copy to the clipboard</translation>
    </message>
    <message>
        <source>Вставить из буфера обмена</source>
        <translation>Paste from the clipboard</translation>
    </message>
    <message>
        <source>Выделить все</source>
        <translation>Select all</translation>
    </message>
    <message>
        <source>Загрузить из файла</source>
        <translation>Load from a file</translation>
    </message>
    <message>
        <source>Сохранить в файле</source>
        <translation>Save in a file</translation>
    </message>
    <message>
        <source>Числа:</source>
        <translation>Numbers:</translation>
    </message>
    <message>
        <source>Длина:</source>
        <translation>Length:</translation>
    </message>
    <message>
        <source>Блок:</source>
        <translation>Block:</translation>
    </message>
    <message>
        <source>Комбинаций:</source>
        <translation>Combinations:</translation>
    </message>
    <message>
        <source>Создана:</source>
        <translation>Created:</translation>
    </message>
    <message>
        <source>Загрузок:</source>
        <translation>Downloads:</translation>
    </message>
    <message>
        <source>Последняя:</source>
        <translation>Last:</translation>
    </message>
    <message>
        <source>Наименование:</source>
        <translation>Title:</translation>
    </message>
    <message>
        <source>Автор:</source>
        <translation>Author:</translation>
    </message>
    <message>
        <source>Описание:</source>
        <translation>Description:</translation>
    </message>
    <message>
        <source>Ссылка:</source>
        <translation>Link:</translation>
    </message>
    <message>
        <source>Список комбинаций:</source>
        <translation>Combinations:</translation>
    </message>
    <message>
        <source>Гарантия:</source>
        <translation>Guarantee:</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Закрыть окно</source>
        <translation>Close the window</translation>
    </message>
    <message>
        <source>никакой гарантии</source>
        <translation>no guarantee</translation>
    </message>
</context>
<context>
    <name>pelko::TFormTable</name>
    <message>
        <source>Добавление регулярной ставки</source>
        <translation>Add regular stake</translation>
    </message>
    <message>
        <source>Комментарий к ставке</source>
        <translation>Stake comment</translation>
    </message>
    <message>
        <source>Использовать постоянную стартовую комбинацию:</source>
        <translation>Use a fixed starting combination:</translation>
    </message>
    <message>
        <source>Введите числа, разделенные точкой с запятой или запятой</source>
        <translation>Enter numbers separated by semicolons or commas</translation>
    </message>
    <message>
        <source>Использовать данные предыдущего тиража</source>
        <translation>Use the previous draw</translation>
    </message>
    <message>
        <source>Шаг изменения элементов комбинации</source>
        <translation>Step by which the combination numbers change</translation>
    </message>
    <message>
        <source>Комментарий к ставке:</source>
        <translation>Stake comment:</translation>
    </message>
    <message>
        <source>Шаг:</source>
        <translation>Step:</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>pelko::TGraphsTab</name>
    <message>
        <source>Обновить</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>Построить графики по выбранным параметрам</source>
        <translation>Draw the graphs for the chosen parameters</translation>
    </message>
    <message>
        <source>Количество тиражей, использующихся для построения графиков</source>
        <translation>Number of draws used for the graphs</translation>
    </message>
    <message>
        <source>Тип графика</source>
        <translation>Graph type</translation>
    </message>
    <message>
        <source>Отображать метки на графике</source>
        <translation>Show labels on the graph</translation>
    </message>
    <message>
        <source>Тиражей:</source>
        <translation>Draws:</translation>
    </message>
    <message>
        <source>Анализ тиражей и построение графиков...</source>
        <translation>Analysing draws and drawing graphs...</translation>
    </message>
    <message>
        <source>Метод &quot;%1&quot; не строит графиков!</source>
        <translation>The method &quot;%1&quot; draws no graphs!</translation>
    </message>
</context>
<context>
    <name>pelko::TLayoutCompareModel</name>
    <message>
        <source>Кол-во</source>
        <translation>Count</translation>
    </message>
</context>
<context>
    <name>pelko::TLayoutTab</name>
    <message>
        <source>Обновить</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>Пересчитать схему</source>
        <translation>Recalculate the layout</translation>
    </message>
    <message>
        <source>Пересчитать таблицы сравнения</source>
        <translation>Recalculate the comparison tables</translation>
    </message>
    <message>
        <source>Оставить выделенные</source>
        <translation>Keep selected</translation>
    </message>
    <message>
        <source>В списке комбинаций оставить комбинации с выделенными значениями</source>
        <translation>Keep the combinations holding the selected values in the combination list</translation>
    </message>
    <message>
        <source>Удалить выделенные</source>
        <translation>Remove selected</translation>
    </message>
    <message>
        <source>Из списка комбинаций удалить комбинации с выделенными  значениями</source>
        <translation>Remove the combinations holding the selected  values from the combination list</translation>
    </message>
    <message>
        <source>Экспорт схемы в Microsoft Excel</source>
        <translation>Export the layout to Microsoft Excel</translation>
    </message>
    <message>
        <source>Экспорт в Excel</source>
        <translation>Export to Excel</translation>
    </message>
    <message>
        <source>Градиентная раскраска схемы</source>
        <translation>Gradient layout colouring</translation>
    </message>
    <message>
        <source>Градиентная раскраска схемы выпадения номеров</source>
        <translation>Gradient colouring of the number layout</translation>
    </message>
    <message>
        <source>Тиражей:</source>
        <translation>Draws:</translation>
    </message>
    <message>
        <source>Количество тиражей, использующихся для расчета статистики в списке %1</source>
        <translation>Number of draws used to compute the statistics of list %1</translation>
    </message>
    <message>
        <source>Сравнение:</source>
        <translation>Comparison:</translation>
    </message>
    <message>
        <source>Построение схемы выпадения номеров...</source>
        <translation>Building the number layout...</translation>
    </message>
    <message>
        <source>Схема</source>
        <translation>Layout</translation>
    </message>
    <message>
        <source>Кол-во</source>
        <translation>Count</translation>
    </message>
</context>
<context>
    <name>pelko::TRatingsModel</name>
    <message>
        <source>Ожидаемый профит</source>
        <translation>Expected profit</translation>
    </message>
    <message>
        <source>p</source>
        <translation>p</translation>
    </message>
    <message>
        <source>p (Holm)</source>
        <translation>p (Holm)</translation>
    </message>
    <message>
        <source>Сравнение со случайной игрой: меню &quot;Рейтинг&quot; - &quot;Сравнить со случайной игрой&quot;</source>
        <translation>Compared with random play: menu &quot;Rating&quot; - &quot;Compare with random play&quot;</translation>
    </message>
</context>
<context>
    <name>pelko::TRatingsTab</name>
    <message>
        <source>Ожидаемые значения совпадений</source>
        <translation>Expected match values</translation>
    </message>
    <message>
        <source>Абсолютные значения эффективности</source>
        <translation>Absolute efficiency values</translation>
    </message>
    <message>
        <source>Относительные значения эффективности</source>
        <translation>Relative efficiency values</translation>
    </message>
    <message>
        <source>Показывать расчетные значения количества совпадений</source>
        <translation>Show the computed expected match counts</translation>
    </message>
    <message>
        <source>Показывать абсолютные изменения эффективности ставок</source>
        <translation>Show the absolute changes of stake efficiency</translation>
    </message>
    <message>
        <source>Показывать относительные изменения эффективности ставок</source>
        <translation>Show the relative changes of stake efficiency</translation>
    </message>
    <message>
        <source>Обновить рейтинг</source>
        <translation>Refresh rating</translation>
    </message>
    <message>
        <source>Пересчитать рейтинг по текущим данным</source>
        <translation>Recalculate the rating from the current data</translation>
    </message>
    <message>
        <source>Добавить в сценарий</source>
        <translation>Add to scenario</translation>
    </message>
    <message>
        <source>Экспорт рейтинга в CSV-файл</source>
        <translation>Export rating to a CSV file</translation>
    </message>
    <message>
        <source>Экспорт рейтинга в Microsoft Excel</source>
        <translation>Export rating to Microsoft Excel</translation>
    </message>
    <message>
        <source>Экспорт в Excel</source>
        <translation>Export to Excel</translation>
    </message>
    <message>
        <source>График совпадений ставок</source>
        <translation>Stake matches graph</translation>
    </message>
    <message>
        <source>График профита ставок</source>
        <translation>Stake profit graph</translation>
    </message>
    <message>
        <source>Количество совпадений</source>
        <translation>Match count</translation>
    </message>
    <message>
        <source>Суммарный профит по тиражам</source>
        <translation>Total profit per draw</translation>
    </message>
    <message>
        <source>Значения эффективности</source>
        <translation>Efficiency values</translation>
    </message>
    <message>
        <source>CSV-файлы (*.csv)</source>
        <translation>CSV files (*.csv)</translation>
    </message>
    <message>
        <source>Рейтинг</source>
        <translation>Rating</translation>
    </message>
    <message>
        <source>Сравнить со случайной игрой</source>
        <translation>Compare with random play</translation>
    </message>
    <message>
        <source>Ожидаемый профит каждой строки и вероятность получить не меньше случайной игрой (p, с поправкой Холма)</source>
        <translation>Each row's expected profit and the chance that random play does at least as well (p, with Holm's adjustment)</translation>
    </message>
    <message>
        <source>Сравнение со случайной игрой...</source>
        <translation>Comparing with random play...</translation>
    </message>
</context>
<context>
    <name>pelko::TRegularsTab</name>
    <message>
        <source>Добавить регулярную ставку</source>
        <translation>Add regular stake</translation>
    </message>
    <message>
        <source>Добавить регулярную табличную ставку</source>
        <translation>Add a regular table stake</translation>
    </message>
    <message>
        <source>Удалить регулярную ставку</source>
        <translation>Delete regular stake</translation>
    </message>
    <message>
        <source>Удалить выделенные регулярные табличные ставки</source>
        <translation>Delete the selected regular table stakes</translation>
    </message>
    <message>
        <source>Сделать ставку по регуляру</source>
        <translation>Stake by regular</translation>
    </message>
    <message>
        <source>Создать ставку по выделенному регуляру</source>
        <translation>Make a stake by the selected regular</translation>
    </message>
    <message>
        <source>Тест регуляров</source>
        <translation>Back-test regulars</translation>
    </message>
    <message>
        <source>Тестирование регулярных ставок</source>
        <translation>Back-test the regular stakes</translation>
    </message>
</context>
<context>
    <name>pelko::TRepeatsModel</name>
    <message>
        <source>Тираж</source>
        <translation>Draw</translation>
    </message>
    <message>
        <source>Совпадений</source>
        <translation>Matches</translation>
    </message>
    <message>
        <source>Кол-во повторов</source>
        <translation>Repeats</translation>
    </message>
    <message>
        <source>Список тиражей</source>
        <translation>Draw list</translation>
    </message>
</context>
<context>
    <name>pelko::TScenarioTab</name>
    <message>
        <source>Файлы сценариев (*.lsc)</source>
        <translation>Scenario files (*.lsc)</translation>
    </message>
    <message>
        <source>Создание новой строки</source>
        <translation>New line</translation>
    </message>
    <message>
        <source>Открыть</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>Загрузить сценарий из файла</source>
        <translation>Load a scenario from a file</translation>
    </message>
    <message>
        <source>Сохранить</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Сохранить сценарий в файле</source>
        <translation>Save the scenario to a file</translation>
    </message>
    <message>
        <source>Добавить фильтры</source>
        <translation>Add filters</translation>
    </message>
    <message>
        <source>Добавить новую команду в сценарий</source>
        <translation>Add a new command to the scenario</translation>
    </message>
    <message>
        <source>Добавить разделитель</source>
        <translation>Add separator</translation>
    </message>
    <message>
        <source>Добавить разделитель в сценарий</source>
        <translation>Add a separator to the scenario</translation>
    </message>
    <message>
        <source>Добавить сценарий</source>
        <translation>Append scenario</translation>
    </message>
    <message>
        <source>Добавить выбранный сценарий из файла в текущий сценарий</source>
        <translation>Append a scenario from a file to the current scenario</translation>
    </message>
    <message>
        <source>Клонировать</source>
        <translation>Clone</translation>
    </message>
    <message>
        <source>Добавить новую команду в сценарий и скопировать в нее данные из выделенной</source>
        <translation>Add a new command to the scenario as a copy of the selected one</translation>
    </message>
    <message>
        <source>Изменить</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>Редактировать выделенную команду</source>
        <translation>Edit the selected command</translation>
    </message>
    <message>
        <source>Удалить</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Удалить выделенные строки</source>
        <translation>Delete the selected lines</translation>
    </message>
    <message>
        <source>Удалить все</source>
        <translation>Delete all</translation>
    </message>
    <message>
        <source>Удалить весь сценарий</source>
        <translation>Delete the whole scenario</translation>
    </message>
    <message>
        <source>Переместить вверх</source>
        <translation>Move up</translation>
    </message>
    <message>
        <source>Переместить выделенную строку вверх</source>
        <translation>Move the selected line up</translation>
    </message>
    <message>
        <source>Переместить вниз</source>
        <translation>Move down</translation>
    </message>
    <message>
        <source>Переместить выделенную строку вниз</source>
        <translation>Move the selected line down</translation>
    </message>
    <message>
        <source>Прогноз</source>
        <translation>Forecast</translation>
    </message>
    <message>
        <source>Выполнить сценарий для текущего тиража и смещения</source>
        <translation>Run the scenario for the current draw and offset</translation>
    </message>
    <message>
        <source>Тест</source>
        <translation>Back-test</translation>
    </message>
    <message>
        <source>Тестирование сценария на основе результатов предыдуших тиражей</source>
        <translation>Back-test the scenario on the results of past draws</translation>
    </message>
    <message>
        <source>Стоп</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>Остановить выполнение сценария</source>
        <translation>Stop the scenario run</translation>
    </message>
    <message>
        <source>Журнал выполнения сценария</source>
        <translation>Scenario run log</translation>
    </message>
    <message>
        <source>Создание подробного журнала выполнения сценария для анализа его работы</source>
        <translation>Write a detailed log of the scenario run for analysing how it works</translation>
    </message>
    <message>
        <source>Удалить журналы выполнения сценариев</source>
        <translation>Delete scenario run logs</translation>
    </message>
    <message>
        <source>Удалить файлы журналов выполнения сценария</source>
        <translation>Delete the scenario run log files</translation>
    </message>
    <message>
        <source>Редактирование строки</source>
        <translation>Edit line</translation>
    </message>
</context>
<context>
    <name>pelko::TScriptModel</name>
    <message>
        <source>Комментарии</source>
        <translation>Comments</translation>
    </message>
    <message>
        <source>Опции</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>Фильтр %1</source>
        <translation>Filter %1</translation>
    </message>
</context>
<context>
    <name>pelko::TStakesTab</name>
    <message>
        <source>Сделать ставку</source>
        <translation>Make stake</translation>
    </message>
    <message>
        <source>Сделать случайную ставку</source>
        <translation>Make random stake</translation>
    </message>
    <message>
        <source>Случайная ставка</source>
        <translation>Random stake</translation>
    </message>
    <message>
        <source>Сделать ставки для выделенных комбинаций</source>
        <translation>Make stakes for selected combinations</translation>
    </message>
    <message>
        <source>Сделать ставки для всех комбинаций</source>
        <translation>Make stakes for all combinations</translation>
    </message>
    <message>
        <source>Удалить ставку</source>
        <translation>Delete stake</translation>
    </message>
    <message>
        <source>Удалить по условию</source>
        <translation>Delete by condition</translation>
    </message>
    <message>
        <source>Удалить все ставки</source>
        <translation>Delete all stakes</translation>
    </message>
    <message>
        <source>Проверить ставки</source>
        <translation>Check stakes</translation>
    </message>
    <message>
        <source>Выполнить проверку ставок по архиву тиражей</source>
        <translation>Check the stakes against the draw archive</translation>
    </message>
    <message>
        <source>Журналы ставок</source>
        <translation>Stake logs</translation>
    </message>
    <message>
        <source>Удалить журналы ставок</source>
        <translation>Delete stake logs</translation>
    </message>
    <message>
        <source>Прокручивать список при добавлении</source>
        <translation>Scroll the list when adding</translation>
    </message>
    <message>
        <source>Проверять ставки после каждой строки сценария</source>
        <translation>Check stakes after every scenario line</translation>
    </message>
    <message>
        <source>Экспорт ставок в Microsoft Excel</source>
        <translation>Export stakes to Microsoft Excel</translation>
    </message>
    <message>
        <source>Экспорт в Excel</source>
        <translation>Export to Excel</translation>
    </message>
    <message>
        <source>Ставки</source>
        <translation>Stakes</translation>
    </message>
</context>
<context>
    <name>pelko::TSystemsModel</name>
    <message>
        <source>Название</source>
        <translation>Title</translation>
    </message>
    <message>
        <source>Автор</source>
        <translation>Author</translation>
    </message>
    <message>
        <source>Числа</source>
        <translation>Numbers</translation>
    </message>
    <message>
        <source>Блок</source>
        <translation>Block</translation>
    </message>
    <message>
        <source>Комбинаций</source>
        <translation>Combinations</translation>
    </message>
    <message>
        <source>Гарантия</source>
        <translation>Guarantee</translation>
    </message>
    <message>
        <source>Дата создания</source>
        <translation>Created</translation>
    </message>
    <message>
        <source>Статус</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Загрузок</source>
        <translation>Downloads</translation>
    </message>
    <message>
        <source>Последняя</source>
        <translation>Last</translation>
    </message>
    <message>
        <source>Комментарии</source>
        <translation>Comments</translation>
    </message>
    <message>
        <source>Ссылка</source>
        <translation>Link</translation>
    </message>
    <message>
        <source>Загружена</source>
        <translation>Downloaded</translation>
    </message>
</context>
<context>
    <name>pelko::TSystemsTab</name>
    <message>
        <source>Системная игра</source>
        <translation>System play</translation>
    </message>
    <message>
        <source>Включить или выключить список систем</source>
        <translation>Show or hide the list of systems</translation>
    </message>
    <message>
        <source>Обновить</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>Перезагрузить список с сервера</source>
        <translation>Load the list from the server again</translation>
    </message>
    <message>
        <source>Загрузить</source>
        <translation>Download</translation>
    </message>
    <message>
        <source>Загрузить выделенные системы</source>
        <translation>Download the selected systems</translation>
    </message>
    <message>
        <source>Добавить</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>Добавить свою систему в список</source>
        <translation>Add a system of yours to the list</translation>
    </message>
    <message>
        <source>Свойства</source>
        <translation>Properties</translation>
    </message>
    <message>
        <source>Просмотр / редактирование свойств системы</source>
        <translation>View / edit the system&apos;s properties</translation>
    </message>
    <message>
        <source>Удалить</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Удалить свои системы из списка</source>
        <translation>Delete systems of yours from the list</translation>
    </message>
    <message>
        <source>Создать систему...</source>
        <translation>Make a system...</translation>
    </message>
    <message>
        <source>Составить систему с заданной гарантией</source>
        <translation>Make a system with a given guarantee</translation>
    </message>
    <message>
        <source>Cистемная игра по списку системы</source>
        <translation>System play by the system&apos;s list</translation>
    </message>
    <message>
        <source>Системная игра по всем комбинациям выбранной системы (даже если их нет в списке комбинаций)</source>
        <translation>System play with every combination of the system (even those not in the combination list)</translation>
    </message>
    <message>
        <source>Cистемная игра по списку комбинаций</source>
        <translation>System play by the combination list</translation>
    </message>
    <message>
        <source>Системная игра только по комбинациям, которые есть и в системе и в списке комбинаций</source>
        <translation>System play only with the combinations both in the system and in the combination list</translation>
    </message>
    <message>
        <source>Не задан адрес online-каталога систем: укажите его ключом CatalogService в разделе [ONLINE] файла Pelko_6x45.ini. Ниже показаны системы из папки Systems.</source>
        <translation>No address of the online systems catalogue is set: give it as the key CatalogService of section [ONLINE] of the file Pelko_6x45.ini. Below are the systems of the folder Systems.</translation>
    </message>
    <message>
        <source>Подождите пожалуйста...</source>
        <translation>Please wait...</translation>
    </message>
    <message>
        <source>Загрузка списка систем...</source>
        <translation>Loading the list of systems...</translation>
    </message>
    <message>
        <source>Вы действительно хотите удалить систему &quot;%1&quot;?</source>
        <translation>Do you really want to delete the system &quot;%1&quot;?</translation>
    </message>
    <message>
        <source>Предупреждение</source>
        <translation>Warning</translation>
    </message>
</context>
<context>
    <name>pelko::TUpdateActions</name>
    <message>
        <source>Поиск обновлений</source>
        <translation>Check for updates</translation>
    </message>
    <message>
        <source>Искать обновления программы через интернет</source>
        <translation>Look for program updates on the Internet</translation>
    </message>
    <message>
        <source>Автоматическое обновление</source>
        <translation>Automatic update</translation>
    </message>
    <message>
        <source>Автоматическое обновление программы при запуске</source>
        <translation>Update the program automatically at start-up</translation>
    </message>
    <message>
        <source>Эту копию программы обновляет менеджер пакетов системы: сама себя программа обновляет только в переносной папке (с файлом Pelko_6x45.ini рядом с программой).</source>
        <translation>This copy of the program is updated by the system&apos;s package manager: the program updates itself only in a portable folder (one with a Pelko_6x45.ini beside the program).</translation>
    </message>
</context>
<context>
    <name>pelko::TWeekTab</name>
    <message>
        <source>Обновить</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>Пересчитать статистику по выбранным параметрам</source>
        <translation>Recalculate the statistics for the chosen parameters</translation>
    </message>
    <message>
        <source>Оставить выделенные</source>
        <translation>Keep selected</translation>
    </message>
    <message>
        <source>В списке комбинаций оставить комбинации с выделенными значениями</source>
        <translation>Keep the combinations holding the selected values in the combination list</translation>
    </message>
    <message>
        <source>Удалить выделенные</source>
        <translation>Remove selected</translation>
    </message>
    <message>
        <source>Из списка комбинаций удалить комбинации с выделенными  значениями</source>
        <translation>Remove the combinations holding the selected  values from the combination list</translation>
    </message>
    <message>
        <source>График по дням недели</source>
        <translation>Graph by day of the week</translation>
    </message>
    <message>
        <source>Режим графика на вкладке &quot;дни недели&quot;</source>
        <translation>Graph mode on the tab &quot;days of the week&quot;</translation>
    </message>
    <message>
        <source>График / диаграмма</source>
        <translation>Line graph / bar chart</translation>
    </message>
    <message>
        <source>Вид графика на вкладке &quot;Дни недели&quot;</source>
        <translation>Graph kind on the tab &quot;Days of the week&quot;</translation>
    </message>
    <message>
        <source>Количество тиражей:</source>
        <translation>Number of draws:</translation>
    </message>
    <message>
        <source>Построение статистики по дням недели...</source>
        <translation>Building the statistics by day of the week...</translation>
    </message>
</context>
<context>
    <name>pelko::TfrmUpdateInformer</name>
    <message>
        <source>Найдена новая версия программы</source>
        <translation>A new version of the program is available</translation>
    </message>
    <message>
        <source>Текущая версия программы:</source>
        <translation>Current version:</translation>
    </message>
    <message>
        <source>Новая версия программы:</source>
        <translation>New version:</translation>
    </message>
    <message>
        <source>Установить</source>
        <translation>Install</translation>
    </message>
    <message>
        <source>Установить это обновление</source>
        <translation>Install this update</translation>
    </message>
    <message>
        <source>Отказаться</source>
        <translation>Decline</translation>
    </message>
    <message>
        <source>Отказаться от обновления</source>
        <translation>Decline the update</translation>
    </message>
    <message>
        <source>Описание версии:</source>
        <translation>What&apos;s new:</translation>
    </message>
</context>
</TS>
